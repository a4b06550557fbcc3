// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScrollBarMapping.h"

#include "Camera.h"

#include <algorithm>
#include <cmath>

namespace virlo::ScrollBarMapping {

namespace {

float Radians(float degrees)
{
    return degrees * Camera::kDegreesToRadians;
}

// Thumbs run from 0 to 200, with 100 as the centre.
int Clamp(int thumb)
{
    return std::clamp(thumb, 0, 200);
}

} // namespace

int HorizontalThumb(const Camera& c)
{
    // x in -100..100 maps onto the thumb: x -30.5 gives 69, because the cast cuts toward zero.
    return Clamp(static_cast<int>(c.x + 100.0f));
}

int VerticalThumb(const Camera& c, bool asDepth)
{
    // The cast comes before the doubling, so y 40 gives 120, and y 40.3 also gives 118.
    if (!asDepth)
        return Clamp(static_cast<int>(100.0f - c.y) * 2);
    const float cosine = std::cos(Radians(c.heading));
    // Near a heading of 90 or 270 degrees the cosine almost vanishes, so depth is read from x
    // through the sine instead of dividing z by nearly zero.
    if (std::fabs(cosine) < 1e-6f)
        return Clamp(static_cast<int>(c.x / std::sin(Radians(c.heading)) + 100.0f));
    return Clamp(static_cast<int>(c.z / cosine + 100.0f));
}

void Horizontal(Camera& c, int code, int thumb, float amount)
{
    const float cosine = std::cos(Radians(c.heading)), sine = std::sin(Radians(c.heading));
    switch (code) {
    // A line step moves one amount along the heading; a page step moves five amounts.
    case LineBack: c.x -= cosine * amount; c.z -= sine * amount; break;
    case LineForward: c.x += cosine * amount; c.z += sine * amount; break;
    case PageBack: c.x -= 5 * cosine * amount; c.z -= 5 * sine * amount; break;
    case PageForward: c.x += 5 * cosine * amount; c.z += 5 * sine * amount; break;
    case ThumbPosition: {
        // The thumb sets the position outright: thumb 150 at heading 0 puts x at 50 and z at 0.
        const float d = static_cast<float>(thumb - 100);
        c.x = d * cosine;
        c.z = d * sine;
        break;
    }
    default: break;
    }
    // Only x is clamped here; z can leave -100..100.
    c.x = std::clamp(c.x, -100.0f, 100.0f);
}

void Vertical(Camera& c, int code, int thumb, float amount, bool asDepth)
{
    const float cosine = std::cos(Radians(c.heading)), sine = std::sin(Radians(c.heading));
    auto forward = [&](float distance) {
        c.x += sine * distance;
        c.z -= cosine * distance;
    };
    switch (code) {
    // In depth mode a step moves along the heading through `forward`; otherwise Line Back raises y
    // by the amount.
    case LineBack: asDepth ? forward(amount) : void(c.y += amount); break;
    case LineForward: asDepth ? forward(-amount) : void(c.y -= amount); break;
    case PageBack: asDepth ? forward(5 * amount) : void(c.y += 5 * amount); break;
    case PageForward: asDepth ? forward(-5 * amount) : void(c.y -= 5 * amount); break;
    case ThumbPosition:
        if (asDepth) {
            const float d = static_cast<float>(thumb - 100);
            c.x = d * sine;
            c.z = d * cosine;
        } else {
            // This inverts VerticalThumb's doubling: thumb 120 gives y 40.
            c.y = static_cast<float>(200 - thumb) * 0.5f;
        }
        break;
    default: break;
    }
    c.z = std::clamp(c.z, -100.0f, 100.0f);
    // y stays within 0.2..100, so the camera never reaches y 0.
    c.y = std::max(std::min(c.y, 100.0f), 0.2f);
}

} // namespace virlo::ScrollBarMapping
