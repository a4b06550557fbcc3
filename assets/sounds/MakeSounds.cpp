// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the program's sound effects and background song into the directory given as the only
// argument. Run by the build; everything is synthesised here, nothing is copied from elsewhere.
#include "Effects.h"
#include "MidiWriter.h"
#include "Song.h"
#include "WaveWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace virlo::assets;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    for (const Effect& effect : MakeEffects()) {
        if (!WriteWave16(dir + effect.fileName, EffectSampleRate, effect.samples)) {
            std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), effect.fileName.c_str());
            return 1;
        }
    }
    MidiWriter song(480);
    ComposeSong(song);
    if (!song.Write(dir + "virlo.mid")) {
        std::fprintf(stderr, "cannot write %svirlo.mid\n", dir.c_str());
        return 1;
    }
    return 0;
}
