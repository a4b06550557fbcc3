// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Red, green, blue, alpha, each 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

} // namespace virlo
