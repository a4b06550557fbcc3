// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Camera.h"
#include "SceneObject.h"

#include <QPoint>
#include <cmath>

namespace virlo::test {

// Where a world point appears in a canvas of w x h pixels seen through `camera` (y down), as the
// perspective projection and the camera placement compute it.
inline QPoint Project(const Camera& c, float x, float y, float z, int w, int h)
{
    const float heading = c.heading * Camera::kDegreesToRadians;
    const float dx = x - c.x, dy = y - c.y, dz = z - c.z;
    const float right = dx * std::cos(heading) + dz * std::sin(heading);
    const float ahead = dx * std::sin(heading) - dz * std::cos(heading);
    const float t = std::tan(c.fieldOfView * Camera::kDegreesToRadians / 2);
    const float nx = right / (ahead * t * (float(w) / float(h)));
    const float ny = dy / (ahead * t);
    return QPoint(int((nx + 1) / 2 * w), int((1 - ny) / 2 * h));
}

// The middle of an object's front face.
inline QPoint FrontOf(const Camera& c, const SceneObject& o, int w, int h)
{
    return Project(c, o.x + o.width / 2, o.y + o.height / 2, o.z + o.depth, w, h);
}

} // namespace virlo::test
