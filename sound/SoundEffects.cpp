// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundEffects.h"

#include "DataDirectory.h"
#include "MidiPlayer.h"
#include "Settings.h"
#include "WaveFile.h"
#include "WavePlayer.h"

namespace virlo {

// Returns a pointer to member, so one switch serves both reads and writes on any Settings object.
std::string Settings::* EffectField(SoundEffect effect)
{
    switch (effect) {
    case SoundEffect::ShortMovement: return &Settings::shortSound;
    case SoundEffect::LongMovement: return &Settings::longSound;
    case SoundEffect::DirectoryExpansion: return &Settings::expandSound;
    case SoundEffect::Selection: return &Settings::selectSound;
    case SoundEffect::Deletion: return &Settings::deleteSound;
    case SoundEffect::Completion: return &Settings::completeSound;
    }
    // Reached only for a value outside the enumerators, since every case returns; it falls back to
    // the short-movement field.
    return &Settings::shortSound;
}

bool PlayEffect(WavePlayer& player, const Settings& settings, SoundEffect effect)
{
    // && short-circuits, so with SOUNDON other than 1 the player is never asked to play.
    return settings.soundOn == 1 && player.play(settings.*EffectField(effect));
}

bool ApplySoundSettings(WavePlayer& player, const Settings& settings)
{
    if (settings.soundOn != 1) {
        player.close();
        return false;
    }
    // The sound device costs memory and time: it opens when an effect is first played.
    player.set_volume(settings.volume);
    for (SoundEffect effect : AllSoundEffects) {
        const std::string& path = settings.*EffectField(effect);
        // Paths shorter than 2 characters count as unset and are skipped, and the first longer one
        // decides the result. For example, an empty ShortMovement and a readable LongMovement file
        // give true, and the later effects are not checked.
        if (path.size() >= 2)
            return WaveFile::ReadDataFile(path, WaveFile::Part::Format).has_value();
    }
    return false;
}

void ApplyMusicSettings(MidiPlayer& player, const Settings& settings)
{
    if (settings.music == 1 || settings.music == 2) {
        // A relative song name is resolved against the data directory. If the song fails to open,
        // nothing plays; with MUSIC 2 the player repeats the song.
        if (player.open(ResolvedDataPath(settings.songName, DataDirectory())))
            player.play(settings.music == 2);
        return;
    }
    player.stop();
    player.close();
}

} // namespace virlo
