// SPDX-License-Identifier: GPL-3.0-or-later
#include "SizesForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

SizesForm::SizesForm(const Settings& settings)
{
    Load(settings);
}

// values[i] always follows kSliders[i], so Apply writes each integer back under the key it was
// read from.
void SizesForm::Load(const Settings& settings)
{
    for (size_t i = 0; i < kSliders.size(); ++i)
        values[i] = ScaledSetting(settings, kSliders[i].key);
}

void SizesForm::Defaults()
{
    // A default-constructed record supplies the defaults; only the form changes until Apply.
    Load(Settings {});
}

void SizesForm::Apply(Profile& profile, Settings& settings) const
{
    for (size_t i = 0; i < kSliders.size(); ++i)
        SetScaledSetting(settings, kSliders[i].key, values[i]);
    WriteSettingKeys(profile, settings, Keys::Sizes);
}

} // namespace virlo
