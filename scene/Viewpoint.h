// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Where the eye stands and the lens it looks through: the view's camera as the projection needs
// it. Heading in degrees, 0 looking toward -z, positive turning right.
struct Viewpoint {
    float x = 0, y = 0, z = 0;
    float heading = 0;
    float fieldOfView = 30.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
};

} // namespace virlo
