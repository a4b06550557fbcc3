// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace virlo {

class MidiPlayer;
class WavePlayer;
struct Settings;

// The six effects, in the order their files are tried when the device is opened.
enum class SoundEffect {
    ShortMovement,      // SHORTSOUND: a fast travel starts, an instant jump
    LongMovement,       // LONGSOUND: a slow travel or a right-button flight starts
    DirectoryExpansion, // EXPANDSOUND: a directory opens its drawers at the end of a travel
    Selection,          // SELECTSOUND: a left-click selection
    Deletion,           // DELETESOUND: a delete succeeded
    Completion,         // COMPLETESOUND: refresh, drive change, details cleared, mouse operation done
};
inline constexpr std::array<SoundEffect, 6> AllSoundEffects = {
    SoundEffect::ShortMovement, SoundEffect::LongMovement, SoundEffect::DirectoryExpansion,
    SoundEffect::Selection,     SoundEffect::Deletion,     SoundEffect::Completion};

// The settings field that holds an effect's file.
std::string Settings::* EffectField(SoundEffect effect);

// Plays an effect's file when SOUNDON is 1 (a busy player drops it). Returns whether it plays.
bool PlayEffect(WavePlayer& player, const Settings& settings, SoundEffect effect);

// Brings the effects player in line with the settings, at view start and after the Sound dialog
// (Apply or Cancel): with SOUNDON 1 the volume is set and the device is left to open when the first
// effect plays (an open device stays open); with SOUNDON 0 the device is closed. Returns whether
// effects can be heard: SOUNDON is 1 and the first effect whose path has at least 2 characters is
// a readable WAVE file (its format is read, not its samples).
bool ApplySoundSettings(WavePlayer& player, const Settings& settings);

// Brings the background music in line with MUSIC and SONG_NAME, at view start and after the
// Music dialog's Apply: 1 plays the song once, 2 plays it over and over, 0 (or any other value)
// stops and closes it. A relative SONG_NAME (a bare name too) is a file of the data directory.
void ApplyMusicSettings(MidiPlayer& player, const Settings& settings);

} // namespace virlo
