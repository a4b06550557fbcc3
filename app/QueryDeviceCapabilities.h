// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeviceCapabilities.h"

class QWidget;

namespace virlo {

// What the display `window` stands on and the painting that draws it can do. On X11 the numbers
// come from the X server (depth, the default visual's colour resolution and colour map, its core
// fonts), and so do the palette, device-bitmap and saved-bitmap rows; the other rows say what Qt's
// raster engine, which paints every widget into the image X11 then shows, and the font database
// offer. Without X11 only the screen's depth is known; the other numbers do not apply.
DeviceCapabilities QueryDeviceCapabilities(const QWidget& window);

} // namespace virlo
