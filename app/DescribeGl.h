// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlDescription.h"

namespace virlo {

class SceneCanvas;

// Asks the context of `canvas` (made current for the questions) what it is and what the
// framebuffer the scene is drawn into holds. A canvas without a context gives `available` false.
GlDescription DescribeGl(SceneCanvas& canvas);

} // namespace virlo
