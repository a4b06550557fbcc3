// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"

#include <cstdint>
#include <functional>
#include <span>

namespace virlo {

// The wave-output device the effects play through: opened in one format at a time, fed one buffer
// at a time. The program uses SdlWaveDevice; tests record the calls.
class WaveDevice {
public:
    virtual ~WaveDevice() = default;

    // Opens the default output in `format`. `done` is called on the UI thread each time a written
    // buffer has been played out. Returns false (and stays closed) when the format is refused or
    // there is no output.
    virtual bool Open(const WaveFormat& format, std::function<void()> done) = 0;
    // Queues `samples` (whole blocks of the open format) `loops` times, scaled by the volume. The
    // device keeps its own copy. Returns false when nothing is open or the output refuses.
    virtual bool Write(std::span<const uint8_t> samples, int loops) = 0;
    // Stops the output at once and drops what is queued; no completion notice follows for it.
    virtual void Reset() = 0;
    // Resets and releases the output.
    virtual void Close() = 0;
    // The volume word: its low 16 bits give the gain (word & 0xFFFF) / 65535 for every channel.
    // The gain stays in force across later opens.
    virtual void SetVolume(uint32_t volume) = 0;
};

} // namespace virlo
