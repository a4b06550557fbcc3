// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTime.h"

#include "FindData.h"

namespace virlo {

std::time_t CalendarTime(int64_t fileTime)
{
    if (fileTime == kNoFileTime)
        return 0;
    const std::time_t t = static_cast<std::time_t>(fileTime);
    // More than two days inside 1901..2099 (UTC) the local year is inside it too, in any time
    // zone: sorting a million files by date need not break each time down.
    constexpr int64_t kStart1901 = -2177452800, kStart2100 = 4102444800, kTwoDays = 2 * 86400;
    if (fileTime > kStart1901 + kTwoDays && fileTime < kStart2100 - kTwoDays)
        return t;
    std::tm fields {};
    if (!::localtime_r(&t, &fields))
        return 0;
    if (!IsCalendarYear(fields.tm_year + 1900))
        return 0;
    // Local fields made from t turn back into t itself; mktime would also look at the time zone
    // file again on every call, and the scene asks for every drawer's date in every frame.
    return t;
}

bool IsCalendarYear(int year)
{
    return year >= 1901 && year <= 2099;
}

std::time_t LocalMidnight(int year, int month, int day)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = -1;
    const std::time_t result = std::mktime(&fields);
    return result == static_cast<std::time_t>(-1) ? 0 : result;
}

LocalDate LocalDateOf(std::time_t t)
{
    std::tm fields {};
    if (!::localtime_r(&t, &fields))
        return {};
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace virlo
