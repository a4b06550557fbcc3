// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

LayoutForm::LayoutForm(const Settings& settings) : layout(settings.layout)
{
}

void LayoutForm::Defaults()
{
    // A default-constructed Settings supplies the default, so a reset and a fresh record agree.
    layout = Settings {}.layout;
}

void LayoutForm::Apply(Profile& profile, Settings& settings) const
{
    settings.layout = layout;
    // The record is updated first, so the Layout keys are written from the new value.
    WriteSettingKeys(profile, settings, Keys::Layout);
}

} // namespace virlo
