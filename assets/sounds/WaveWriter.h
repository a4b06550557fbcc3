// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo::assets {

// Writes `samples` (-1..1, clamped) as a 16-bit mono PCM RIFF WAVE file. Returns false when the
// file cannot be written.
bool WriteWave16(const std::string& path, int sampleRate, const std::vector<float>& samples);

} // namespace virlo::assets
