// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace virlo::assets {

// Builds a Standard MIDI File (format 1) from notes and controller changes placed at absolute
// times in ticks, and writes it.
class MidiWriter {
public:
    explicit MidiWriter(int ticksPerQuarter) : ticksPerQuarter_(ticksPerQuarter) {}

    int TicksPerQuarter() const { return ticksPerQuarter_; }

    // Adds a track and returns its index. Track 0 conventionally carries tempo and metre.
    int AddTrack(const std::string& name);
    void Tempo(int track, int64_t tick, int beatsPerMinute);
    void TimeSignature(int track, int64_t tick, int numerator, int denominator);
    void Program(int track, int64_t tick, int channel, int program);
    void Controller(int track, int64_t tick, int channel, int controller, int value);
    void Note(int track, int64_t tick, int64_t duration, int channel, int key, int velocity);
    // Where each track ends (its end-of-track event).
    void EndAll(int64_t tick) { end_ = tick; }

    bool Write(const std::string& path) const;

private:
    struct Event {
        int64_t tick;
        int order; // at one tick: meta and note-offs first, so a repeated note restarts cleanly
        std::vector<uint8_t> bytes;
    };
    void Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes);
    std::vector<uint8_t> TrackBytes(int track) const;

    int ticksPerQuarter_;
    std::vector<std::vector<Event>> tracks_;
    int64_t end_ = 0;
};

} // namespace virlo::assets
