// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryChanges.h"

namespace virlo {

std::string DirectoryChanges::Renamed(const std::string& path) const
{
    std::string result = path;
    for (const PathRename& rename : renames) {
        // The added "/" keeps a rename of /a/b from catching /a/bc. Renames apply in order, so /a
        // to /b then /b to /c takes /a/x to /c/x.
        if (result == rename.from || result.starts_with(rename.from + "/"))
            result = rename.to + result.substr(rename.from.size());
    }
    return result;
}

} // namespace virlo
