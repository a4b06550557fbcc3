// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace virlo {

// The MIDI sequencer the background song plays on: one song open at a time. The program uses
// FluidSynthSequencer; tests record the calls and end the song when they like.
class MidiSequencer {
public:
    // Songs are read whole into memory (and grow there several times over as events); a real song
    // is far smaller than this, so a larger file is refused unread.
    static constexpr uint64_t kMaxSongBytes = 16ull << 20;

    virtual ~MidiSequencer() = default;

    // Opens the song at `path` (closing one that is open). False when the file is not a MIDI file
    // no larger than kMaxSongBytes, or there is no synthesizer.
    virtual bool Open(const std::string& path) = 0;
    // Starts the open song. `ended` is called on the UI thread when the song has played to its
    // end; stopping or closing it never calls it. False when nothing is open or there is no output.
    virtual bool Play(std::function<void()> ended) = 0;
    // Whether the open song is playing; nothing when no song is open.
    virtual std::optional<bool> IsPlaying() const = 0;
    // Stops the song (it stays open). False when nothing is open.
    virtual bool Stop() = 0;
    // Stops and closes the song. False when nothing is open.
    virtual bool Close() = 0;
};

} // namespace virlo
