// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFilterForm.h"

#include "CalendarTime.h"
#include "RangeMessage.h"

#include <algorithm>
#include <cstdint>

namespace virlo {

namespace {

// The first `count` characters of UTF-8 text (continuation bytes stay with their character).
std::string FirstCharacters(const std::string& text, size_t count)
{
    // Counts character starts and stops at the start byte of character number `count` (0-based),
    // so `end` is where the cut falls. For example, "ABCD" with count 3 breaks at index 3 and
    // gives "ABC". Text with `count` or fewer characters runs to its end and comes back whole. The
    // bytes 0xA9 of "é" (C3 A9) are not counted as starts.
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

} // namespace

// Integer division truncates toward zero (5000 bytes give 4). The clamp keeps a huge size from
// overflowing the int field; RangeError then rejects anything above kMaxSizeK.
FileFilterForm::FileFilterForm(const FileFilter& current)
    : mode(current.mode)
    , sizeK(static_cast<int>(std::clamp<int64_t>(current.size / 1024, INT32_MIN, INT32_MAX)))
    , extension(current.extension)
{
    // The date fields are not in the initializer list, so their defaults (1 January kMinYear) are
    // replaced here.
    SetDate(current.date);
}

void FileFilterForm::SetDate(std::time_t t)
{
    const LocalDate date = LocalDateOf(t);
    year = date.year;
    month = date.month;
    day = date.day;
}

void FileFilterForm::Defaults(std::time_t now)
{
    // A default-constructed FileFilter supplies the initial mode and extension, so those defaults
    // live in one place.
    const FileFilter initial;
    mode = initial.mode;
    sizeK = 0;
    extension = initial.extension;
    SetDate(now);
}

// The first field out of range decides the message. Month and year are checked before DaysInMonth
// uses them: for example, 30 February 2023 gives "between 1 and 28".
std::string FileFilterForm::RangeError() const
{
    if (month < 1 || month > 12)
        return IntegerRangeMessage(1, 12);
    if (day < 1 || day > 31)
        return IntegerRangeMessage(1, 31);
    if (year < kMinYear || year > kMaxYear)
        return IntegerRangeMessage(kMinYear, kMaxYear);
    // Without this check 31 February would quietly become a day of March.
    if (const int days = DaysInMonth(year, month); day > days)
        return "Please enter a day between 1 and " + std::to_string(days) + " for this month.";
    if (sizeK < 0 || sizeK > kMaxSizeK)
        return IntegerRangeMessage(0, kMaxSizeK);
    return {};
}

bool FileFilterForm::Apply(FileFilter& filter) const
{
    // Apply checks again itself, so a caller that skipped RangeError still cannot store an
    // impossible date; `filter` stays untouched.
    if (!RangeError().empty())
        return false;
    filter.mode = mode;
    // Midnight at the start of the day means kLaterThan (>=) takes in that whole day, while
    // kEarlierThan (<=) reaches only its first instant.
    filter.date = LocalMidnight(year, month, day);
    // The product is computed in 64 bits; the largest allowed value, 32767, gives 33,553,408
    // bytes.
    filter.size = int64_t {sizeK} * 1024;
    // The cut counts characters rather than bytes, so a multibyte character is never split.
    filter.extension = FirstCharacters(extension, kMaxExtensionLength);
    return true;
}

} // namespace virlo
