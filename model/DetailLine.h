// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

class FileEntry;

// "<size> Bytes (<size/1024> K)  <month>-<day>-<year>  " and the flags "Hid,", "Sys,", "R/O," or
// "R/W,", "Arc", for the detail line of a drawer. Sizes are the true 64-bit sizes; the date is the
// local day of the last write (a file without a usable time shows the day of time 0).
std::string DetailLine(const FileEntry& entry);
// The same with three leading blanks, appended to the name in the selected-items lists.
std::string ListDetailLine(const FileEntry& entry);

} // namespace virlo
