// SPDX-License-Identifier: GPL-3.0-or-later
#include "CameraMoves.h"

#include "Camera.h"
#include "DirectoryNode.h"
#include "Settings.h"

#include <cmath>

namespace virlo::CameraMoves {

namespace {

float Radians(float degrees)
{
    return degrees * Camera::kDegreesToRadians;
}

} // namespace

// Strafes sideways, perpendicular to the view. At heading 0 only x falls by amount. At heading 90,
// where the eye looks toward +x, z falls instead.
void Left(Camera& c, float amount)
{
    c.x -= std::cos(Radians(c.heading)) * amount;
    c.z -= std::sin(Radians(c.heading)) * amount;
}

void Right(Camera& c, float amount)
{
    c.x += std::cos(Radians(c.heading)) * amount;
    c.z += std::sin(Radians(c.heading)) * amount;
}

// No ceiling here. Only Down clamps the height.
void Up(Camera& c, float amount)
{
    c.y += amount;
}

void Down(Camera& c, float amount)
{
    c.y -= amount;
    if (c.y < 0.2f)
        c.y = 0.2f;
}

// Steps along the view direction, matching LookAtX and LookAtZ: at heading 0, z falls by
// rowSpacing and x stays.
void In(Camera& c, float rowSpacing)
{
    c.x += std::sin(Radians(c.heading)) * rowSpacing;
    c.z -= std::cos(Radians(c.heading)) * rowSpacing;
}

void Out(Camera& c, float rowSpacing)
{
    c.x -= std::sin(Radians(c.heading)) * rowSpacing;
    c.z += std::cos(Radians(c.heading)) * rowSpacing;
}

// Wraps only once, so the range holds for steps up to 360: 170 + 20 = 190 becomes -170.
void RotateRight(Camera& c, float step)
{
    c.heading += step;
    if (c.heading > 180.0f)
        c.heading -= 360.0f;
}

void RotateLeft(Camera& c, float step)
{
    c.heading -= step;
    if (c.heading < -180.0f)
        c.heading += 360.0f;
}

// Uses the camera's current fieldOfView. Example: 20 entries with 2 hidden and 1 system file, both
// settings off, give visible 17 and h 2.55. tan(30°) is 0.577, so z is 8.83 + deep, never nearer
// than deep + 2. With no visible entries, z is deep + 2 and y is 0.2.
void Home(Camera& c, const DirectoryNode& root, const Settings& s)
{
    c.heading = 0.0f;
    if (root.subdirCount > 6) {
        c.x = 2.0f;
        c.y = 5.0f;
        c.z = 40.0f;
        return;
    }
    const int visible = root.entryCount - (s.hidden ? 0 : root.hiddenFileCount) - (s.system ? 0 : root.systemFileCount);
    const float h = 0.15f * static_cast<float>(visible); // per entry, whatever the height setting
    c.z = h / std::tan(Radians(c.fieldOfView)) * 2.0f + s.deep;
    if (c.z < s.deep + 2.0f)
        c.z = s.deep + 2.0f;
    c.y = h * 0.5f;
    if (c.y < 0.2f)
        c.y = 0.2f;
    c.x = s.wide * 0.5f;
}

void FrontOf(Camera& c, float px, float py, float pz, float width, float depth, bool atBoxLevel)
{
    // The distance grows with the box width. With fieldOfView 30 and width 2, k is 5.77, so z is
    // pz + depth + 5.77 and, off box level, y is py + 1.35.
    const float k = std::tan(Radians(c.fieldOfView)) * width * 5.0f;
    c.x = px + width * 0.5f;
    c.y = atBoxLevel ? py : std::tan(Radians(c.fieldOfView / 2.0f)) * k + py - 0.2f;
    c.z = pz + depth + k;
    c.heading = 0.0f;
}

} // namespace virlo::CameraMoves
