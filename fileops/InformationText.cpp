// SPDX-License-Identifier: GPL-3.0-or-later
#include "InformationText.h"

#include "CalendarTime.h"
#include "DriveTree.h"
#include "SystemInfo.h"

#include <cstdio>
#include <ctime>

namespace virlo {

// The value is read as seconds since the epoch in local time; tm_year counts from 1900, so 124
// becomes 2024 before the year check.
std::optional<std::string> FileTimeText(int64_t fileTime)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Not CalendarTime: its 0 for "no time" would hide the epoch, a time like any other here.
    const std::time_t t = static_cast<std::time_t>(fileTime);
    std::tm fields {};
    // The missing-time marker is tested before any conversion; a failed localtime_r or a year that
    // IsCalendarYear rejects also gives nothing.
    if (fileTime == kNoFileTime || !::localtime_r(&t, &fields) || !IsCalendarYear(fields.tm_year + 1900))
        return std::nullopt;
    char text[64];
    // Fixed tables indexed by tm_wday (0 is Sunday) and tm_mon (0 is January), so the names stay
    // English whatever the locale.
    std::snprintf(text, sizeof text, "%s %s %02d, %04d, %02d:%02d", kDays[fields.tm_wday], kMonths[fields.tm_mon],
                  fields.tm_mday, fields.tm_year + 1900, fields.tm_hour, fields.tm_min);
    return text;
}

std::string KiloBytesText(uint64_t bytes)
{
    // Truncating division: 1023 bytes give "0", 2048 give "2".
    return std::to_string(bytes / 1024);
}

std::string FreeSpaceText(const std::string& path)
{
    const std::optional<uint64_t> free = FreeSpaceBytes(path);
    // When the file system cannot be asked, the caller gets "" rather than a line without its
    // figure.
    if (!free)
        return {};
    return KiloBytesText(*free) + " KB Free on " + MountPointOf(path);
}

} // namespace virlo
