// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <numbers>

namespace virlo::assets {

// A second-order filter (the usual "cookbook" low-pass, high-pass and band-pass). The cut-off may
// change every sample, which is how the effects sweep.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float sampleRate) : kind_(kind), sampleRate_(sampleRate) {}

    float Process(float x, float frequency, float q)
    {
        const float w = 2 * std::numbers::pi_v<float> * std::fmin(frequency, sampleRate_ * 0.45f) / sampleRate_;
        const float c = std::cos(w);
        const float alpha = std::sin(w) / (2 * q);
        float b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
        case Kind::LowPass: b0 = b2 = (1 - c) / 2; b1 = 1 - c; break;
        case Kind::HighPass: b0 = b2 = (1 + c) / 2; b1 = -(1 + c); break;
        case Kind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const float a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
        const float y = (b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Kind kind_;
    float sampleRate_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace virlo::assets
