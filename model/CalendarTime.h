// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

namespace virlo {

// A file time as the calendar time the program compares and shows: the time broken down into
// local fields and put together again; 0 when there is no time or its year lies outside
// 1901..2099.
std::time_t CalendarTime(int64_t fileTime);

// Whether a year counts as a time at all: 1901..2099.
bool IsCalendarYear(int year);

// Midnight at the start of the given local day (0 when the fields make no date). Fields out of
// their ranges roll over (month 13 is January of the next year); callers validate first.
std::time_t LocalMidnight(int year, int month, int day);

// The local calendar day of a time: year (four digits), month 1..12, day 1..31.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};
LocalDate LocalDateOf(std::time_t t);

// 28..31 for a month 1..12 of the Gregorian calendar; 0 for any other month.
int DaysInMonth(int year, int month);

} // namespace virlo
