// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiSequencer.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;

namespace virlo {

// The MIDI sequencer as FluidSynth with a General MIDI SoundFont. The synthesizer is made on the
// first open; its SoundFont (about 34 MiB, and tens of milliseconds to load) only when a song
// first plays through an audio output that started, and both are kept after that (a repeating
// song reopens every time). When no output can be started for a song, the song, the synthesizer
// and its SoundFont are let go. The audio output exists only while a song plays. The end of a
// song is seen by polling the player on a timer of the UI thread. FluidSynth's own messages are
// silenced: failures here are silent.
class FluidSynthSequencer final : public QObject, public MidiSequencer {
public:
    struct Options {
        std::string soundFont = "/usr/share/sounds/sf2/default-GM.sf2";
        // Extra FluidSynth string settings, e.g. {"audio.driver", "file"} with "audio.file.name".
        std::map<std::string, std::string> settings;
    };

    FluidSynthSequencer();
    explicit FluidSynthSequencer(Options options);
    ~FluidSynthSequencer() override;
    FluidSynthSequencer(const FluidSynthSequencer&) = delete;
    FluidSynthSequencer& operator=(const FluidSynthSequencer&) = delete;

    bool Open(const std::string& path) override;
    bool Play(std::function<void()> ended) override;
    std::optional<bool> IsPlaying() const override;
    bool Stop() override;
    bool Close() override;

private:
    bool LoadSynth();
    bool LoadSoundFont();
    bool StartOutput();
    // Lets go of the song, the output, the synthesizer and the SoundFont, and gives their memory
    // back to the system.
    void Release();
    void PollPlayer();

    template <typename T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    Options options_;
    Owned<_fluid_hashtable_t> settings_;
    Owned<_fluid_synth_t> synth_;
    Owned<_fluid_player_t> player_;
    Owned<_fluid_audio_driver_t> output_;
    std::function<void()> ended_;
    QTimer poll_;
};

} // namespace virlo
