// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorsForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

ColorsForm::ColorsForm(const Settings& settings)
{
    Load(settings);
}

void ColorsForm::Load(const Settings& settings)
{
    // Colours are read by key in kButtons order, so colors[i] always belongs to button i.
    for (size_t i = 0; i < kButtons.size(); ++i)
        colors[i] = ColorSetting(settings, kButtons[i].key);
}

void ColorsForm::Defaults()
{
    // A default-constructed record supplies the built-in colours; the profile stays untouched
    // until Apply.
    Load(Settings {});
}

void ColorsForm::Apply(Profile& profile, Settings& settings) const
{
    // ColorSetting yields a place in the record that is assigned here, so the record holds all
    // twelve colours before the keys are written.
    for (size_t i = 0; i < kButtons.size(); ++i)
        ColorSetting(settings, kButtons[i].key) = colors[i];
    WriteSettingKeys(profile, settings, Keys::Colors);
}

} // namespace virlo
