// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace virlo::assets {

// White noise in -1..1 from a fixed seed, so every build makes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}

    float Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

} // namespace virlo::assets
