// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloorForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

FloorForm::FloorForm(const Settings& settings)
{
    Load(settings);
}

void FloorForm::Load(const Settings& settings)
{
    // GRIDTYPE is copied unchecked; FloorForm keeps even values outside Design.
    design = settings.gridType;
    fillColor = ColorSetting(settings, kColorButton.key);
    for (size_t i = 0; i < kSpacingSliders.size(); ++i)
        spacing[i] = ScaledSetting(settings, kSpacingSliders[i].key);
}

void FloorForm::Defaults()
{
    // Loading a default-constructed record yields the built-in floor without touching the profile.
    Load(Settings {});
}

void FloorForm::Apply(Profile& profile, Settings& settings) const
{
    // Everything is stored in the record before WriteSettingKeys, so the keys carry the new
    // values.
    ColorSetting(settings, kColorButton.key) = fillColor;
    settings.gridType = design;
    for (size_t i = 0; i < kSpacingSliders.size(); ++i)
        SetScaledSetting(settings, kSpacingSliders[i].key, spacing[i]);
    WriteSettingKeys(profile, settings, Keys::Floor);
}

} // namespace virlo
