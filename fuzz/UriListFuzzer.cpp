// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the text/uri-list parser: any program can drop any bytes on the view.
// Every path taken is absolute and holds no NUL byte, and the paths survive a uri-list made of
// them unchanged.
#include "UriList.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string list(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> paths = virlo::LocalPathsOfUriList(list);
    for (const std::string& path : paths)
        if (!path.starts_with('/') || path.find('\0') != std::string::npos)
            std::abort();
    if (virlo::LocalPathsOfUriList(virlo::UriListOf(paths)) != paths)
        std::abort();
    return 0;
}
