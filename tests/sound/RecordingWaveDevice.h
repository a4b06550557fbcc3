// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveDevice.h"

#include <string>
#include <vector>

namespace virlo::test {

// A wave device that logs every call ("open 1x22050x16", "write 8 x1", "reset", "close",
// "volume 16448") and finishes a written buffer when the test says so.
class RecordingWaveDevice : public WaveDevice {
public:
    std::vector<std::string> log;
    bool refuseOpen = false;
    bool refuseWrite = false;

    bool Open(const WaveFormat& f, std::function<void()> done) override
    {
        log.push_back("open " + std::to_string(f.channels) + "x" + std::to_string(f.samplesPerSec) + "x"
                      + std::to_string(f.bitsPerSample));
        if (refuseOpen)
            return false;
        done_ = std::move(done);
        return true;
    }
    bool Write(std::span<const uint8_t> samples, int loops) override
    {
        log.push_back("write " + std::to_string(samples.size()) + " x" + std::to_string(loops));
        return !refuseWrite;
    }
    void Reset() override { log.push_back("reset"); }
    void Close() override { log.push_back("close"); }
    void SetVolume(uint32_t volume) override { log.push_back("volume " + std::to_string(volume)); }

    // The device's completion notice for the buffer written last.
    void Finish() { done_(); }

private:
    std::function<void()> done_;
};

} // namespace virlo::test
