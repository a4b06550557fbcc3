// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Settings.h"
#include "SoundEffects.h"

#include <array>
#include <string>
#include <vector>

namespace virlo {

class Profile;

// The Sound File Selection dialog without widgets: effects on or off, the volume and the six
// effect files, with the dialog's Defaults and Apply.
class SoundForm {
public:
    static constexpr int MaxVolume = 127;
    static constexpr int VolumePageStep = 16; // also the slider's tick interval
    // The keys Apply writes, all in section SOUND.
    static const std::vector<std::string>& Keys();

    // Filled from the view's `current` settings; `dataDirectory` holds the program's own sounds.
    SoundForm(const Settings& current, std::string dataDirectory);

    bool soundOn = true;
    int volume = 64;
    std::array<std::string, AllSoundEffects.size()> paths; // indexed by SoundEffect

    std::string& PathOf(SoundEffect effect) { return paths[static_cast<size_t>(effect)]; }

    // Effects on, the volume 64 and the data directory's own six files by their bare names.
    void Defaults();
    // A page step of the volume slider: `direction` +1 or -1 moves the volume by 16 within 0..127.
    void PageStep(int direction);
    // Any other slider movement (thumb, arrow keys, Home, End): the slider's position, 0..127.
    void SetVolume(int position);
    // Writes SOUNDON, VOLUME and the six files to the profile and copies them into `settings`. A
    // file inside the data directory is kept relative to it, so the effects still sound after the
    // program is installed elsewhere or moved.
    void Apply(Profile& profile, Settings& settings) const;

private:
    std::string dataDirectory_;
    Settings defaults_;
};

} // namespace virlo
