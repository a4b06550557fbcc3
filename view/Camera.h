// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Viewpoint.h"

#include <cmath>

namespace virlo {

// The eye of the 3D view: a position above the floor and a heading in degrees (0 looks toward -z,
// positive turns right), with the lens of the perspective projection.
struct Camera {
    float x = 2.0f;
    float y = 5.0f;
    float z = 40.0f;
    float heading = 0.0f;
    float fieldOfView = 30.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f; // 80 when IGNOREDISTANT is set

    static constexpr float kDegreesToRadians = 0.017453292f;

    // The point one unit ahead that the eye looks at.
    float LookAtX() const { return x + std::sin(heading * kDegreesToRadians); }
    float LookAtZ() const { return z - std::cos(heading * kDegreesToRadians); }
    // The camera as the scene's projection takes it.
    Viewpoint Eye() const { return {x, y, z, heading, fieldOfView, nearPlane, farPlane}; }
};

} // namespace virlo
