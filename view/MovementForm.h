// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SliderLimits.h"

#include <array>
#include <string>

namespace virlo {

class Profile;
struct Settings;

// "Set Movement Parameters" without widgets: how travel to a directory animates (ANIMATION), the
// amount per move of Left, Right, Up, Down and the scroll bars in tenths of a unit (MOVEMENT) and
// the degrees per rotation (DELTAANGLE). The fields start from the running view's values, not
// from the profile, and follow every control at once.
class MovementForm {
public:
    // The radio buttons, index = mode.
    static constexpr std::array<const char*, 4> kModes = {
        "Instant - jump directly to selected directories.",
        "Fast - Move to selected directory in one second.",
        "Slow - Move to selected directory in five seconds.",
        "None - No jump occurs when you double-click.",
    };
    // Both sliders page by 10 within their range and tick every 5. A typed number is taken as
    // typed (six digits at most, no sign) and checked against the range only by Apply.
    static constexpr SliderLimits kAmountLimits {1, 50, 10, 5, 0, SliderLimits::kTypedReach};
    static constexpr SliderLimits kDegreesLimits {1, 90, 10, 5, 0, SliderLimits::kTypedReach};
    // Apply accepts a mode up to 4, which no button stands for (it flies for five seconds with
    // the short sound); only a hand-edited profile brings one.
    static constexpr int kMaxMode = 4;

    enum class Field { None, Amount, Degrees, Mode };

    // Opening: amount = the move amount x 10 to the nearest whole number (1.5 shows 15), degrees =
    // the rotation step cut to a whole number, mode = the animation mode.
    explicit MovementForm(const Settings& settings);

    int amount;
    int degrees;
    int mode;

    // 10, 30 and Slow; nothing is written.
    void Defaults();
    // The first field, in the order amount, degrees, mode, that lies outside its range.
    Field OutOfRange() const;
    // The message for that field; "" when every field is in range.
    std::string RangeError() const;
    // Writes ANIMATION, MOVEMENT and DELTAANGLE to SIZES in that order, as they stand, and then
    // checks the ranges: true when the dialog may close. A value out of range is written too, and
    // the next start reads it back.
    bool Apply(Profile& profile) const;
    // What the running view takes when the dialog closes, by any button: the amount (x 0.1), the
    // degrees and the mode, each only when it lies within its range, so a number typed and then
    // cancelled cannot leave the camera moving by nothing or by a leap the dialog refuses.
    void TakeInto(Settings& settings) const;

private:
    void Load(const Settings& settings);
};

} // namespace virlo
