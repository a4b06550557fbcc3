// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortOrderForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

SortOrderForm::SortOrderForm(const Settings& settings) : order(settings.fileSortOrder) {}

void SortOrderForm::Store(Settings& settings, Profile& profile, int order)
{
    settings.fileSortOrder = order;
    // The record is set first because WriteSettingKeys takes the value to write from `settings`,
    // not from `order`.
    WriteSettingKeys(profile, settings, {"FILESORTORDER"});
}

} // namespace virlo
