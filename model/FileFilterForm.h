// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileFilter.h"

#include <ctime>
#include <string>

namespace virlo {

// The fields of the dialog "Set Filter To Limit Which Files Are Displayed" and its Defaults and
// Apply; Cancel is simply not applying. The date is edited as local month, day and year, the size
// in units of 1024 bytes.
class FileFilterForm {
public:
    static constexpr int kMinYear = 1990;
    // The year the date conversion still accepts: the clock is well past 2020 today, and a filter
    // dialog that refused the current date could not be applied at all.
    static constexpr int kMaxYear = 2099;
    static constexpr int kMaxSizeK = 32767;
    static constexpr int kMaxExtensionLength = 3;

    // Opening: the view's filter, its date broken into local calendar fields.
    explicit FileFilterForm(const FileFilter& current);

    // No filtering, size 0, extension "TXT", the local date of `now`.
    void Defaults(std::time_t now);

    // The message that keeps the dialog open because a field lies outside its range ("" when every
    // field is in range). A day is also checked against the length of its month.
    std::string RangeError() const;
    // With every field in range: `filter` takes the mode, midnight at the start of the local day,
    // the size in bytes and the first three characters of the extension, and true is returned.
    // Otherwise `filter` is left alone and false returned.
    bool Apply(FileFilter& filter) const;

    int mode = FileFilter::kNone;
    int month = 1;
    int day = 1;
    int year = kMinYear;
    int sizeK = 0;
    std::string extension; // the kernel's bytes, as typed (encoded) into the edit

private:
    void SetDate(std::time_t t);
};

} // namespace virlo
