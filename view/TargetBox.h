// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class SceneObject;

// Position and size of the box the view travelled to last; the drawers stand in front of it.
struct TargetBox {
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0, depth = 0;

    static TargetBox Of(const SceneObject& object);
};

} // namespace virlo
