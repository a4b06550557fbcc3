// SPDX-License-Identifier: GPL-3.0-or-later
#include "Song.h"

#include "MidiWriter.h"

#include <array>
#include <vector>

namespace virlo::assets {
namespace {

constexpr int BeatsPerBar = 4;
constexpr int Bars = 17; // sixteen bars of tune and the closing chord; one bar of rest follows

struct Chord {
    int bass;                 // root, low
    std::array<int, 3> pad;   // close voicing around middle C
};
constexpr Chord C {36, {60, 64, 67}}, Am {33, {57, 60, 64}}, F {29, {57, 60, 65}},
    G {31, {55, 59, 62}}, Em {28, {55, 59, 64}};
constexpr std::array<Chord, Bars> Progression = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, C, C};

struct Tone {
    int key; // 0: rest
    float beats;
};
// The melody, bar by bar (each bar sums to four beats).
const std::vector<std::vector<Tone>> Melody = {
    {{64, 1}, {67, 1}, {72, 1.5f}, {71, 0.5f}},
    {{69, 2}, {64, 1}, {60, 1}},
    {{65, 1}, {69, 1}, {72, 1}, {69, 1}},
    {{71, 1}, {69, 1}, {67, 2}},
    {{64, 1}, {67, 1}, {72, 1}, {76, 1}},
    {{74, 1.5f}, {72, 0.5f}, {69, 2}},
    {{65, 1}, {67, 1}, {69, 1}, {72, 1}},
    {{71, 2}, {74, 2}},
    {{72, 1.5f}, {69, 0.5f}, {65, 2}},
    {{74, 1.5f}, {71, 0.5f}, {67, 2}},
    {{64, 1}, {67, 1}, {71, 1}, {76, 1}},
    {{72, 2}, {69, 2}},
    {{69, 1}, {72, 1}, {77, 1}, {76, 1}},
    {{74, 1}, {72, 1}, {71, 1}, {74, 1}},
    {{72, 3}, {67, 1}},
    {{72, 2}, {0, 1}, {67, 0.5f}, {71, 0.5f}},
    {{72, 4}},
};

enum Channel { MelodyChannel = 0, PadChannel = 1, ArpeggioChannel = 2, BassChannel = 3, DrumChannel = 9 };

struct Voice {
    int track;
    int channel;
    int program; // General MIDI, 0-based
    int volume;
};

void SetUp(MidiWriter& midi, const Voice& v)
{
    midi.Program(v.track, 0, v.channel, v.program);
    midi.Controller(v.track, 0, v.channel, 7, v.volume); // channel volume
    midi.Controller(v.track, 0, v.channel, 91, 45);      // reverb send
}

} // namespace

void ComposeSong(MidiWriter& midi)
{
    const int beat = midi.TicksPerQuarter();
    const int bar = beat * BeatsPerBar;
    const int eighth = beat / 2;

    const int conductor = midi.AddTrack("virlo");
    midi.Tempo(conductor, 0, 96);
    midi.TimeSignature(conductor, 0, 4, 4);

    const Voice melody {midi.AddTrack("Vibraphone"), MelodyChannel, 11, 110};
    const Voice pad {midi.AddTrack("Strings"), PadChannel, 48, 62};
    const Voice arpeggio {midi.AddTrack("Electric Piano"), ArpeggioChannel, 4, 58};
    const Voice bass {midi.AddTrack("Bass"), BassChannel, 32, 100};
    const int drums = midi.AddTrack("Drums");
    for (const Voice& v : {melody, pad, arpeggio, bass})
        SetUp(midi, v);
    midi.Controller(drums, 0, DrumChannel, 7, 70);

    for (int b = 0; b < Bars; ++b) {
        const int64_t start = int64_t(b) * bar;
        const Chord& chord = Progression[b];
        const bool last = b == Bars - 1;

        int64_t at = start;
        for (const Tone& tone : Melody[b]) {
            const int64_t length = static_cast<int64_t>(tone.beats * beat);
            if (tone.key != 0)
                midi.Note(melody.track, at, length - 10, MelodyChannel, tone.key, at == start ? 96 : 84);
            at += length;
        }

        for (int key : chord.pad)
            midi.Note(pad.track, start, bar - 5, PadChannel, key, 70);

        if (last) {
            midi.Note(bass.track, start, bar, BassChannel, chord.bass, 100);
            midi.Note(drums, start, beat, DrumChannel, 49, 80); // crash
            midi.Note(drums, start, beat, DrumChannel, 36, 90);
            continue;
        }

        // Broken chord in eighths, one octave up: up and back down.
        constexpr std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i)
            midi.Note(arpeggio.track, start + i * eighth, eighth - 10, ArpeggioChannel,
                      chord.pad[pattern[i]] + 12, i % 2 ? 48 : 60);

        // Root, fifth, octave, fifth.
        midi.Note(bass.track, start, beat * 3 / 2 - 10, BassChannel, chord.bass, 100);
        midi.Note(bass.track, start + beat * 3 / 2, eighth - 10, BassChannel, chord.bass + 7, 80);
        midi.Note(bass.track, start + 2 * beat, beat - 10, BassChannel, chord.bass + 12, 90);
        midi.Note(bass.track, start + 3 * beat, beat - 10, BassChannel, chord.bass + 7, 85);

        // Kick on one and three, side stick on two and four, soft closed hi-hat in eighths.
        for (int i = 0; i < 8; ++i)
            midi.Note(drums, start + i * eighth, eighth / 2, DrumChannel, 42, i % 2 ? 32 : 48);
        midi.Note(drums, start, eighth, DrumChannel, 36, 84);
        midi.Note(drums, start + 2 * beat, eighth, DrumChannel, 36, 76);
        midi.Note(drums, start + beat, eighth, DrumChannel, 37, 64);
        midi.Note(drums, start + 3 * beat, eighth, DrumChannel, 37, 64);
    }
    // A bar of rest lets the last chord ring out before the song reports its end.
    midi.EndAll(int64_t(Bars + 1) * bar);
}

} // namespace virlo::assets
