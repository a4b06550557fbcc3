// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace virlo::assets {
namespace {

// Writes the value as 7-bit groups, most significant first, with the high bit set on every byte
// but the last. For example, 200 becomes 0x81 0x48. A 32-bit value needs at most 5 bytes.
void PutVariableLength(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n > 1)
        out.push_back(bytes[--n] | 0x80);
    out.push_back(bytes[0]);
}

// Writes the low `bytes` bytes, high byte first; 480 in two bytes gives 0x01 0xE0.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

int MidiWriter::AddTrack(const std::string& name)
{
    tracks_.emplace_back();
    // The track-name meta event (FF 03, length, text), placed at tick 0 as the track's first
    // event.
    std::vector<uint8_t> meta = {0xFF, 0x03};
    PutVariableLength(meta, static_cast<uint32_t>(name.size()));
    meta.insert(meta.end(), name.begin(), name.end());
    const int track = static_cast<int>(tracks_.size()) - 1;
    Add(track, 0, 0, meta);
    return track;
}

void MidiWriter::Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes)
{
    tracks_[track].push_back({tick, order, std::move(bytes)});
    // `end_` is shared by all tracks, so every track's end-of-track event lands at the latest tick
    // of any event, unless EndAll sets it later.
    end_ = std::max(end_, tick);
}

void MidiWriter::Tempo(int track, int64_t tick, int beatsPerMinute)
{
    std::vector<uint8_t> meta = {0xFF, 0x51, 0x03};
    // The tempo is stored as microseconds per quarter note, in three bytes; 120 bpm gives 500000.
    PutBigEndian(meta, 60'000'000u / static_cast<uint32_t>(beatsPerMinute), 3);
    Add(track, tick, 0, meta);
}

void MidiWriter::TimeSignature(int track, int64_t tick, int numerator, int denominator)
{
    // MIDI stores the denominator as a power of two, so 4 becomes 2. The 24 and 8 are the standard
    // clocks per metronome click and thirty-second notes per quarter.
    const uint8_t power = static_cast<uint8_t>(std::lround(std::log2(denominator)));
    Add(track, tick, 0, {0xFF, 0x58, 0x04, uint8_t(numerator), power, 24, 8});
}

void MidiWriter::Program(int track, int64_t tick, int channel, int program)
{
    // Program and controller changes take order 1: after meta events but before notes at the same
    // tick, so a note plays with the new sound.
    Add(track, tick, 1, {uint8_t(0xC0 | channel), uint8_t(program)});
}

void MidiWriter::Controller(int track, int64_t tick, int channel, int controller, int value)
{
    Add(track, tick, 1, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)});
}

void MidiWriter::Note(int track, int64_t tick, int64_t duration, int channel, int key, int velocity)
{
    Add(track, tick, 3, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)});
    // The note-off has order 2 and a note-on order 3, so a note ending where the same key starts
    // again is switched off before the new one sounds.
    Add(track, tick + duration, 2, {uint8_t(0x80 | channel), uint8_t(key), 0});
}

std::vector<uint8_t> MidiWriter::TrackBytes(int track) const
{
    // A copy is sorted so the method stays const. stable_sort keeps insertion order among events
    // with the same tick and order.
    std::vector<Event> events = tracks_[track];
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> out;
    int64_t now = 0;
    for (const Event& e : events) {
        // Events store absolute ticks, and the file wants the gap since the previous event.
        PutVariableLength(out, static_cast<uint32_t>(e.tick - now));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // The end-of-track event (FF 2F 00) follows at `end_`, after the last event.
    PutVariableLength(out, static_cast<uint32_t>(end_ - now));
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return out;
}

bool MidiWriter::Write(const std::string& path) const
{
    // The header chunk has length 6, format 1, the track count and the ticks per quarter note;
    // each track then follows as an MTrk chunk with its byte length.
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
    PutBigEndian(file, 6, 4);
    PutBigEndian(file, 1, 2);
    PutBigEndian(file, static_cast<uint32_t>(tracks_.size()), 2);
    PutBigEndian(file, static_cast<uint32_t>(ticksPerQuarter_), 2);
    for (size_t t = 0; t < tracks_.size(); ++t) {
        const std::vector<uint8_t> body = TrackBytes(static_cast<int>(t));
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        PutBigEndian(file, static_cast<uint32_t>(body.size()), 4);
        file.insert(file.end(), body.begin(), body.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A file that cannot be opened or written leaves the stream failed, so the result is false.
    return static_cast<bool>(out.flush());
}

} // namespace virlo::assets
