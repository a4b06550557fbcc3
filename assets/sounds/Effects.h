// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo::assets {

// The six sound effects, synthesised from noise, filters and oscillators: mono samples in -1..1
// at `EffectSampleRate`, peaking just under full scale.
inline constexpr int EffectSampleRate = 22050;

struct Effect {
    std::string fileName;
    std::vector<float> samples;
};

std::vector<Effect> MakeEffects();

} // namespace virlo::assets
