// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"
#include "KeyedControl.h"
#include "SliderLimits.h"

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Set Properties of Directory Floor" without widgets: the floor design, the colour of its grid
// or checker squares and their spacing. The drawing pass reads the floor from the record, so
// Apply needs only a repaint, never a new layout.
class FloorForm {
public:
    enum Design { Plain = 0, Grid = 1, Checker = 2 }; // GRIDTYPE

    static constexpr KeyedControl kColorButton {"Change Grid/Checker Fill Color", "GRIDCOLOR"};
    static constexpr std::array<KeyedControl, 2> kSpacingSliders = {{
        {"X spacing (left-right)", "GRIDXSPACE"},
        {"Z spacing (forward-back)", "GRIDZSPACE"},
    }};
    // Typed spacings are kept to the slider's range too: the floor's loops need a positive step.
    static constexpr SliderLimits kLimits {1, 20, 5, 5, 1, 20};

    explicit FloorForm(const Settings& settings);

    int design = Checker; // a value from the profile outside Design stays as it is
    Color fillColor;
    std::array<int, kSpacingSliders.size()> spacing;

    // Spacing 5 and 5, checker board, fill colour 0.75 grey.
    void Defaults();
    // Stores and writes GRIDCOLOR, GRIDTYPE, GRIDXSPACE and GRIDZSPACE in that order.
    void Apply(Profile& profile, Settings& settings) const;

private:
    void Load(const Settings& settings);
};

} // namespace virlo
