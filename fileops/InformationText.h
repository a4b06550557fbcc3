// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How the information dialogs write times, sizes and free space.
namespace virlo {

// "%a %b %d, %Y, %H:%M" in local time with English day and month names ("Tue Mar 05, 2024, 14:07");
// nothing for a missing time or one whose year lies outside 1901..2099.
std::optional<std::string> FileTimeText(int64_t fileTime);

// Bytes / 1024, rounded down, in decimal.
std::string KiloBytesText(uint64_t bytes);

// "<free KB> KB Free on <mount point>" for the file system holding `path`; "" when it cannot be
// asked. The mount point stands where a drive letter would.
std::string FreeSpaceText(const std::string& path);

} // namespace virlo
