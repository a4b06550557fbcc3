// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicForm.h"

#include "DataDirectory.h"
#include "SettingKeys.h"

namespace virlo {

// A function-local static, built on the first call and shared by every form.
const std::vector<std::string>& MusicForm::Keys()
{
    static const std::vector<std::string> keys = {"MUSIC", "SONG_NAME"};
    return keys;
}

// defaultSong_ uses dataDirectory_, which is initialized first because it is declared first.
MusicForm::MusicForm(const Settings& current, std::string dataDirectory)
    : songName(current.songName),
      dataDirectory_(std::move(dataDirectory)),
      defaultSong_(StoredDataPath(Settings::Defaults(dataDirectory_).songName, dataDirectory_))
{
    // A MUSIC value outside 0 to 2 leaves mode at NoMode, so no radio button is set.
    if (current.music >= 0 && current.music <= 2)
        mode = current.music;
}

void MusicForm::Defaults()
{
    songName = defaultSong_;
    mode = 0;
}

int MusicForm::AppliedMode() const
{
    if (mode == 0 || mode == 1)
        return mode;
    // Mode 2 and NoMode (-1) are both stored as 2.
    return 2;
}

void MusicForm::Apply(Profile& profile, Settings& settings) const
{
    settings.music = AppliedMode();
    settings.songName = StoredDataPath(songName, dataDirectory_);
    WriteSettingKeys(profile, settings, Keys());
}

} // namespace virlo
