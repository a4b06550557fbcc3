// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace virlo {

// A horizontal track bar of an options dialog and the edit box beside it. Only page steps and
// dragging change the value; a page step moves it by `page`, kept within min..max. A number typed
// into the edit box becomes the value as typed, within typedMin..typedMax, which may reach
// beyond the slider's range (the slider then stands at its end).
struct SliderLimits {
    // Typed sizes and light positions go no further than this. The record holds them as
    // single-precision values, which would hand larger numbers back to the profile as other
    // numbers (from 5,242,884 on) or wrapped round to negative ones (from 214,748,365 on).
    static constexpr int kTypedReach = 999999;

    int min, max, page, tick;
    int typedMin, typedMax;

    // The value after a page step from `value`; `direction` +1 steps up, -1 down.
    constexpr int PageStep(int value, int direction) const
    {
        return std::clamp(value + direction * page, min, max);
    }
    // The value a number typed into the edit box gives.
    constexpr int Typed(int number) const { return std::clamp(number, typedMin, typedMax); }
};

} // namespace virlo
