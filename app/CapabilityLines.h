// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeviceCapabilities.h"
#include "GlDescription.h"

#include <string>
#include <vector>

namespace virlo {

// The lines of the "Graphics Card and Driver Capabilities" list, in this order:
// - the number lines, each label immediately followed by its value in decimal ("Number of color
//   bits per pixel: 24"); a number that does not apply (kDoesNotApply) gives no line;
// - the capability lines group by group (Polygons, Lines, Raster, Curves, Text): the group, " - ",
//   the label, then " Yes" or " No" as the capability word has the row's bit. The Curves row
//   "Supports drawing curves:" reads Yes whenever any curve capability is there;
// - the OpenGL lines as "label: value": vendor, renderer, version, GLU version, depth and stencil
//   bits, double buffering, samples, maximum texture size and whether rendering is in software;
//   without a context one line saying so.
std::vector<std::string> CapabilityLines(const DeviceCapabilities& device, const GlDescription& gl);

} // namespace virlo
