// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace virlo::assets {
namespace {

// Writes the low byte first, as RIFF stores numbers little-endian: 0x1234 goes out as 0x34, 0x12.
void Put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, uint16_t(v & 0xFFFF));
    Put16(out, uint16_t(v >> 16));
}

} // namespace

bool WriteWave16(const std::string& path, int sampleRate, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header (8) and body
    // (16), the data header (8), and the samples.
    Put32(out, 4 + 8 + 16 + 8 + dataSize);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Byte rate and block align (next line) follow from one channel of two-byte samples.
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataSize);
    for (float s : samples)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    // Any failed open or write leaves the stream's fail state set, so this single check covers
    // them all.
    return static_cast<bool>(out.flush());
}

} // namespace virlo::assets
