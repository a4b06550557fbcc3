// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"
#include "KeyedControl.h"
#include "SliderLimits.h"

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Change the Scene's Lighting" without widgets: the colours of the ambient, diffuse and specular
// light, the light's position and flat or smooth shading. The drawing pass reads all of them
// from the record, so Apply needs nothing more than a repaint.
class LightingForm {
public:
    static constexpr std::array<KeyedControl, 3> kColorButtons = {{
        {"Ambient Light ", "AMBIENT"},
        {"Diffuse Light", "DIFFUSE"},
        {"Specular Light (Reflection)", "SPECULAR"},
    }};
    static constexpr std::array<KeyedControl, 3> kPositionSliders = {{
        {"X", "LIGHTPOSX"},
        {"Y", "LIGHTPOSY"},
        {"Z", "LIGHTPOSZ"},
    }};
    // A typed position may lie beyond the slider's -100..100.
    static constexpr SliderLimits kLimits {-100, 100, 10, 10, -SliderLimits::kTypedReach,
                                           SliderLimits::kTypedReach};

    explicit LightingForm(const Settings& settings);

    std::array<Color, kColorButtons.size()> colors;
    std::array<int, kPositionSliders.size()> position;
    bool flat = false; // SHADEMODELFLAT

    // Ambient 0.5, diffuse 0.85, specular 0.75 grey, the light at (10, 30, 30), smooth shading.
    void Defaults();
    // Stores everything in the record and writes AMBIENT, DIFFUSE, SPECULAR, LIGHTPOSX,
    // LIGHTPOSY, LIGHTPOSZ and SHADEMODELFLAT in that order.
    void Apply(Profile& profile, Settings& settings) const;

private:
    void Load(const Settings& settings);
};

} // namespace virlo
