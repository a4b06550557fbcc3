// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KeyedControl.h"
#include "SliderLimits.h"

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Change Sizes and Spacing" without widgets: width, depth and height per file of the directory
// boxes and the gaps between them, each as the integer the profile holds (value x scale: WIDE,
// DEEP and XSPACE x 10, HEIGHT x 100, ZSPACE x 5). A number typed beside a slider is taken as
// typed, 0 and negative ones too (the boxes then come out flat or inside out).
class SizesForm {
public:
    static constexpr std::array<KeyedControl, 5> kSliders = {{
        {"Width", "WIDE"},
        {"Depth", "DEEP"},
        {"Height per file", "HEIGHT"},
        {"X (left-right)", "XSPACE"},
        {"Z (forward-back)", "ZSPACE"},
    }};
    // The first three stand in the group "Directory Sizing", the other two in "Directory Spacing".
    static constexpr int kSizingSliders = 3;
    static constexpr SliderLimits kLimits {1, 100, 10, 10, -SliderLimits::kTypedReach,
                                           SliderLimits::kTypedReach};

    // Opening: the record's values as the profile's integers.
    explicit SizesForm(const Settings& settings);

    std::array<int, kSliders.size()> values; // in kSliders order

    void Defaults();
    // Sets WIDE, DEEP, HEIGHT, XSPACE, ZSPACE in the record (integer / scale) and writes the five
    // integers to SIZES in that order.
    void Apply(Profile& profile, Settings& settings) const;

private:
    void Load(const Settings& settings);
};

} // namespace virlo
