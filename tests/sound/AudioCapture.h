// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace virlo::test {

// Sends SDL's audio to a raw file (disk driver) for the life of the object.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& file) : file_(file)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() { unsetenv("SDL_DISKAUDIOFILE"); setenv("SDL_AUDIODRIVER", "dummy", 1); }
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

// 16-bit little-endian samples of a raw file (what SDL's disk driver and FluidSynth's raw file
// driver write).
inline std::vector<int16_t> ReadS16(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}

struct Level {
    int peak = 0;
    double rms = 0;
    size_t clipped = 0; // samples at full scale
};

inline Level Measure(std::span<const int16_t> samples)
{
    Level level;
    double sum = 0;
    for (int16_t s : samples) {
        level.peak = std::max(level.peak, std::abs(int(s)));
        sum += double(s) * s;
        if (s == 32767 || s == -32768)
            ++level.clipped;
    }
    level.rms = samples.empty() ? 0 : std::sqrt(sum / samples.size());
    return level;
}

} // namespace virlo::test
