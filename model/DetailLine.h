// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

class FileEntry;

// "<size> Bytes (<size/1024> K)  <month>-<day>-<year>  " and the flags "Hid,", "Sys,", "R/O," or
// "R/W,", "Arc", for the detail line of a drawer.
std::string DetailLine(const FileEntry& entry);
// The same with three leading blanks, appended to the name in the selected-items lists.
std::string ListDetailLine(const FileEntry& entry);

} // namespace virlo
