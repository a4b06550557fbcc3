// SPDX-License-Identifier: GPL-3.0-or-later
#include "LightingForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

LightingForm::LightingForm(const Settings& settings)
{
    Load(settings);
}

void LightingForm::Load(const Settings& settings)
{
    // Each value is looked up by its key from the same tables Apply uses, so loading and storing
    // stay in step.
    for (size_t i = 0; i < kColorButtons.size(); ++i)
        colors[i] = ColorSetting(settings, kColorButtons[i].key);
    for (size_t i = 0; i < kPositionSliders.size(); ++i)
        position[i] = ScaledSetting(settings, kPositionSliders[i].key);
    // Any nonzero SHADEMODELFLAT counts as flat.
    flat = settings.shadeModelFlat != 0;
}

void LightingForm::Defaults()
{
    // Loading a default-constructed record gives the defaults without repeating them here.
    Load(Settings {});
}

void LightingForm::Apply(Profile& profile, Settings& settings) const
{
    for (size_t i = 0; i < kColorButtons.size(); ++i)
        ColorSetting(settings, kColorButtons[i].key) = colors[i];
    for (size_t i = 0; i < kPositionSliders.size(); ++i)
        SetScaledSetting(settings, kPositionSliders[i].key, position[i]);
    // Only 0 or 1 is ever written back.
    settings.shadeModelFlat = flat ? 1 : 0;
    WriteSettingKeys(profile, settings, Keys::Lighting);
}

} // namespace virlo
