// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

struct Camera;

// The view's two scroll bars (range 0..200) as a second way to move the camera. The thumbs are
// always derived from the camera, never stored.
namespace ScrollBarMapping {

enum Code { LineBack = 0, LineForward = 1, PageBack = 2, PageForward = 3, ThumbPosition = 4, Other = 5 };

int HorizontalThumb(const Camera& c);
// Height mode: 2 x (100 - y). Depth mode: the distance along the view direction from the origin,
// z / cos(heading) + 100; where cos(heading) is 0 (heading +-90) it is taken along the same
// direction from x instead, x / sin(heading) + 100, so the thumb stays where a release put it.
int VerticalThumb(const Camera& c, bool asDepth);

// Line left/right and page moves go sideways by `amount` (5 x for a page); a released thumb puts
// the camera at (t - 100) along the right-hand direction from the origin. x stays in -100..100.
void Horizontal(Camera& c, int code, int thumb, float amount);
// Height mode moves y; depth mode moves along the view direction. z stays in -100..100 and y in
// 0.2..100.
void Vertical(Camera& c, int code, int thumb, float amount, bool asDepth);

} // namespace ScrollBarMapping

} // namespace virlo
