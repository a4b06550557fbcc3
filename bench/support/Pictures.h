// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace virlo::bench {

// How many pixels of two frames differ in colour (alpha left aside); every pixel when their sizes
// differ.
inline int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
    return differing;
}

} // namespace virlo::bench
