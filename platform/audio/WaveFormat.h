// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace virlo {

// The wave-format record of a RIFF WAVE file ("fmt " chunk), as the player keeps it to decide
// whether an open device can play the next effect. Two formats are the same when every field is.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0; // always 0: the player never uses extra format bytes

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

inline constexpr uint16_t WaveFormatPcm = 1;
inline constexpr uint16_t WaveFormatIeeeFloat = 3;

} // namespace virlo
