// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundForm.h"

#include "DataDirectory.h"
#include "SettingKeys.h"

#include <algorithm>

namespace virlo {

// The same list, built once on the first call, is handed to WriteSettingKeys by Apply: SOUNDON and
// VOLUME, then one key per effect file, eight in all.
const std::vector<std::string>& SoundForm::Keys()
{
    static const std::vector<std::string> keys = {"SOUNDON",     "VOLUME",      "SHORTSOUND",
                                                  "LONGSOUND",   "EXPANDSOUND", "SELECTSOUND",
                                                  "DELETESOUND", "COMPLETESOUND"};
    return keys;
}

SoundForm::SoundForm(const Settings& current, std::string dataDirectory)
    : dataDirectory_(std::move(dataDirectory)), defaults_(Settings::Defaults(dataDirectory_))
{
    // Settings keep sound on as an int, and only exactly 1 turns the checkbox on, so 0, 2 or -1
    // all show it off.
    soundOn = current.soundOn == 1;
    volume = current.volume;
    // The current paths are taken verbatim, relative or absolute; only Defaults and Apply pass
    // them through StoredDataPath.
    for (SoundEffect effect : AllSoundEffects)
        PathOf(effect) = current.*EffectField(effect);
}

void SoundForm::Defaults()
{
    soundOn = defaults_.soundOn == 1;
    volume = defaults_.volume;
    for (SoundEffect effect : AllSoundEffects)
        PathOf(effect) = StoredDataPath(defaults_.*EffectField(effect), dataDirectory_);
}

void SoundForm::PageStep(int direction)
{
    // Any negative direction steps down and zero or more steps up; from 120, +1 gives 136, which
    // SetVolume clamps to 127.
    SetVolume(volume + (direction < 0 ? -VolumePageStep : VolumePageStep));
}

void SoundForm::SetVolume(int position)
{
    volume = std::clamp(position, 0, MaxVolume);
}

void SoundForm::Apply(Profile& profile, Settings& settings) const
{
    settings.soundOn = soundOn ? 1 : 0;
    settings.volume = volume;
    for (SoundEffect effect : AllSoundEffects)
        settings.*EffectField(effect) = StoredDataPath(paths[static_cast<size_t>(effect)], dataDirectory_);
    WriteSettingKeys(profile, settings, Keys());
}

} // namespace virlo
