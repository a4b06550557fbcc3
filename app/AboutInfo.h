// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace virlo {

// The lines of the About box: the program and its version, the machine's memory, the full path of
// the shown tree's root and the free space of its file system ("Unavailable" when it cannot be
// read).
struct AboutInfo {
    std::string program;
    std::string version;
    std::string memory;
    std::string freeSpace;
    std::string rootPath;

    static AboutInfo For(const std::string& rootPath);
};

// "12,345 KB" style: thousands separated, in kilobytes, as file managers of the time showed sizes.
std::string KilobytesText(std::optional<uint64_t> bytes);

} // namespace virlo
