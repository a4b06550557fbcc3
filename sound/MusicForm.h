// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Settings.h"

#include <string>
#include <vector>

namespace virlo {

class Profile;

// The Background Music dialog without widgets: the song file and the mode's three radio buttons.
class MusicForm {
public:
    static constexpr int NoMode = -1; // a MUSIC value other than 0, 1, 2 sets no radio button
    // The keys Apply writes, in section SOUND.
    static const std::vector<std::string>& Keys();

    // Filled from the view's `current` settings; `dataDirectory` holds the program's own song.
    MusicForm(const Settings& current, std::string dataDirectory);

    std::string songName;
    int mode = NoMode; // the radio button set: 0 none, 1 once, 2 continuously

    // A radio button: sets itself, clears the other two.
    void SelectMode(int m) { mode = m; }
    // The data directory's own song by its bare name, and no background music.
    void Defaults();
    // MUSIC as Apply stores it: 0 and 1 for their buttons, 2 otherwise.
    int AppliedMode() const;
    // Writes MUSIC and SONG_NAME (relative to the data directory when it lies inside it) to the
    // profile and copies them into `settings`. The caller then
    // starts or stops the music (ApplyMusicSettings).
    void Apply(Profile& profile, Settings& settings) const;

private:
    std::string dataDirectory_;
    std::string defaultSong_;
};

} // namespace virlo
