// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace virlo::test {

// Builds RIFF WAVE files byte by byte, sound or deliberately damaged.
inline std::string Le(uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// A chunk with its true size, or the `claimed` one; odd bodies get their pad byte.
inline std::string Chunk(const std::string& id, const std::string& body,
                         std::optional<uint32_t> claimed = std::nullopt)
{
    std::string s = id + Le(claimed.value_or(uint32_t(body.size())), 4) + body;
    if (body.size() % 2)
        s += '\0';
    return s;
}

inline std::string FormatBody(const WaveFormat& f)
{
    return Le(f.formatTag, 2) + Le(f.channels, 2) + Le(f.samplesPerSec, 4) + Le(f.avgBytesPerSec, 4)
        + Le(f.blockAlign, 2) + Le(f.bitsPerSample, 2);
}

inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE")
{
    return "RIFF" + Le(uint32_t(4 + chunks.size()), 4) + form + chunks;
}

inline WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    const uint16_t align = uint16_t(channels * bits / 8);
    return {WaveFormatPcm, channels, rate, rate * align, align, bits, 0};
}

inline std::string Samples16(const std::vector<int16_t>& samples)
{
    std::string s;
    for (int16_t v : samples)
        s += Le(uint16_t(v), 2);
    return s;
}

// A whole, sound file.
inline std::string WaveFileBytes(const WaveFormat& f, const std::string& data)
{
    return Riff(Chunk("fmt ", FormatBody(f)) + Chunk("data", data));
}

} // namespace virlo::test
