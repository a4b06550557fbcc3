// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace virlo {

// The largest surface the GL implementation draws into (the smallest of its viewport, texture and
// renderbuffer limits), in the device-independent pixels of a screen with `devicePixelRatio`. A
// window larger than that would get a framebuffer the implementation cannot complete. Invalid when
// no GL context can be made (the view then reports that itself).
QSize LargestGlSurface(qreal devicePixelRatio);

} // namespace virlo
