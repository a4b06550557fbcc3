// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "Profile.h"
#include "SettingKeys.h"

namespace virlo {

// The sound paths are built here rather than as field initialisers because they depend on the data
// directory, which is joined by plain concatenation and so must end in "/".
Settings Settings::Defaults(const std::string& dataDirectory)
{
    Settings s;
    s.shortSound = dataDirectory + "jet_short.wav";
    s.longSound = dataDirectory + "jet_long.wav";
    s.expandSound = dataDirectory + "cymbal.wav";
    s.selectSound = dataDirectory + "chunk.wav";
    s.deleteSound = dataDirectory + "boom.wav";
    s.completeSound = dataDirectory + "orchest.wav";
    s.songName = dataDirectory + "virlo.mid";
    return s;
}

void Settings::Load(const Profile& profile, const std::string& dataDirectory, bool anotherInstance)
{
    // Each key the profile lacks takes its value from this defaults record, read in the table's
    // order.
    const Settings defaults = Defaults(dataDirectory);
    for (const SettingKey& key : SettingKeyTable())
        ReadSettingKey(profile, key, defaults, *this);
    // Applied after the loop so that a MUSIC value read from the profile is overwritten.
    if (anotherInstance)
        music = 0;
}

} // namespace virlo
