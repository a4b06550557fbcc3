// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

namespace virlo {

// A file time as the calendar time the program compares and shows: the time broken down into
// local fields and put together again; 0 when there is no time or its year lies outside
// 1901..2099.
std::time_t CalendarTime(int64_t fileTime);

// Midnight at the start of the given local day (0 when the fields make no date).
std::time_t LocalMidnight(int year, int month, int day);

} // namespace virlo
