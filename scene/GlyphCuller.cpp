// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphCuller.h"

#include "OutlineFont.h"
#include "SceneLabels.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace virlo {

namespace {

// How far past its projected ink box a glyph may still reach, in pixels: far more than the
// rounding between this computation and GL's and the rasteriser's snapping of vertices.
constexpr float kPolygonMargin = 0.05f;
constexpr float kLineMargin = 1.0f;
// Below this clip w a point counts as not in front of the eye.
constexpr float kMinW = 1e-4f;

// Whether [lo, hi] holds the centre i + 0.5 of a pixel i in [0, count).
bool HoldsPixelCentre(float lo, float hi, float count)
{
    const float first = std::max(std::ceil(lo - 0.5f), 0.0f);
    const float last = std::min(std::floor(hi - 0.5f), count - 1);
    return first <= last;
}

} // namespace

GlyphCuller::GlyphCuller()
{
    glGetFloatv(GL_PROJECTION_MATRIX, projection_);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    width_ = static_cast<float>(viewport[2]);
    height_ = static_cast<float>(viewport[3]);
}

bool GlyphCuller::ToWindow(const LabelMatrix& label, float x, float y, float out[3]) const
{
    float world[3];
    label.Transform(x, y, world);
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = projection_[row] * world[0] + projection_[4 + row] * world[1]
                    + projection_[8 + row] * world[2] + projection_[12 + row];
    if (clip[3] < kMinW)
        return false;
    out[0] = (clip[0] / clip[3] * 0.5f + 0.5f) * width_;
    out[1] = (clip[1] / clip[3] * 0.5f + 0.5f) * height_;
    out[2] = clip[2] / clip[3];
    return true;
}

bool GlyphCuller::FacesAway(const LabelMatrix& label) const
{
    float o[3], ex[3], ey[3];
    if (!ToWindow(label, 0, 0, o) || !ToWindow(label, 1, 0, ex) || !ToWindow(label, 0, 1, ey))
        return false;
    const float ax = ex[0] - o[0], ay = ex[1] - o[1], bx = ey[0] - o[0], by = ey[1] - o[1];
    const float area = ax * by - ay * bx;
    // Counter-clockwise glyphs turn clockwise on the window when seen from behind; a plane seen
    // nearly edge-on is left to GL.
    return area < -1e-3f * (std::abs(ax) + std::abs(ay)) * (std::abs(bx) + std::abs(by));
}

bool GlyphCuller::MayShow(const LabelMatrix& label, const GlyphBox& ink, float offset,
                          bool lines) const
{
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (float x : {offset + ink.x0, offset + ink.x1})
        for (float y : {ink.y0, ink.y1}) {
            float w[3];
            if (!ToWindow(label, x, y, w))
                return true; // partly behind the eye: let GL clip it
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], w[i]);
                hi[i] = std::max(hi[i], w[i]);
            }
        }
    if (lo[2] > 1.0f || hi[2] < -1.0f)
        return false; // wholly beyond the far plane or before the near one
    const float margin = lines ? kLineMargin : kPolygonMargin;
    return HoldsPixelCentre(lo[0] - margin, hi[0] + margin, width_)
           && HoldsPixelCentre(lo[1] - margin, hi[1] + margin, height_);
}

} // namespace virlo
