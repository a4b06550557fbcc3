// SPDX-License-Identifier: GPL-3.0-or-later
#include "TargetBox.h"

#include "SceneObject.h"

namespace virlo {

// Copies the object's position and size field by field; nothing else of the object is kept.
TargetBox TargetBox::Of(const SceneObject& o)
{
    return {o.x, o.y, o.z, o.width, o.height, o.depth};
}

} // namespace virlo
