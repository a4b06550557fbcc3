// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphCuller.h"

#include "OutlineFont.h"
#include "SceneLabels.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace virlo {

namespace {

// How far past its projected outline a glyph may still reach, in pixels: far more than the
// rounding between this computation and GL's, and the rasteriser's snapping of vertices to
// 1/256 of a pixel.
constexpr float kPolygonMargin = 0.05f;
constexpr float kLineMargin = 1.0f;
// Below this clip w a point counts as not in front of the eye.
constexpr float kMinW = 1e-4f;
// A glyph reaching this many viewports' widths away is left to GL: its window coordinates are
// too large for the margin above to cover their rounding, and GL may clip it.
constexpr float kGuardBand = 4.0f;
// A triangle whose box holds more pixel centres than this is taken as showing without looking.
constexpr int kMostCentresTested = 16;

// floor(v) for v within the range of an int; std::floor is a library call here.
int Floor(float v)
{
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
}

// The pixels i in [0, count) whose centres i + 0.5 lie in [lo, hi].
GlyphCuller::PixelSpan CentresIn(float lo, float hi, float count)
{
    const int first = -Floor(std::clamp(0.5f - lo, -count, 0.0f)); // max(ceil(lo - 0.5), 0)
    const int last = Floor(std::clamp(hi - 0.5f, -1.0f, count - 1));
    return {first, last};
}

// Twice the signed area of (a, b, c): positive when counter-clockwise.
float Cross(const float* a, const float* b, float px, float py)
{
    return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
}

// An edge u → v of a counter-clockwise triangle as a function of the point p: Cross(u, v, p),
// positive inside. A point lies more than `margin` outside it when the value is negative and its
// square exceeds margin² × |uv|² (no square root).
struct Edge {
    float ux, uy, dx, dy, limit;

    Edge(const float* u, const float* v, float margin)
        : ux(u[0]), uy(u[1]), dx(v[0] - u[0]), dy(v[1] - u[1]),
          limit(margin * margin * (dx * dx + dy * dy))
    {
    }
    bool FarOutside(float px, float py) const
    {
        const float value = dx * (py - uy) - dy * (px - ux);
        return value < 0 && value * value > limit;
    }
};

// Puts (a, b, c) counter-clockwise on the window; false when it is clockwise by so much that GL
// culls it however it rounds. Moving each corner by the margin changes twice the area by at most
// 2 × margin × the perimeter (here its larger taxicab length), so a triangle nearer to flat may
// come out either way round and is kept, turned counter-clockwise.
bool FacingOrTurned(const float* a, const float*& b, const float*& c, float margin)
{
    const float perimeter = std::abs(b[0] - a[0]) + std::abs(b[1] - a[1])
                            + std::abs(c[0] - b[0]) + std::abs(c[1] - b[1])
                            + std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]);
    const float area = Cross(a, b, c[0], c[1]);
    if (area < -2 * margin * perimeter)
        return false;
    if (area < 0)
        std::swap(b, c);
    return true;
}

} // namespace

GlyphCuller::GlyphCuller()
{
    glGetFloatv(GL_PROJECTION_MATRIX, projection_);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    width_ = static_cast<float>(viewport[2]);
    height_ = static_cast<float>(viewport[3]);
    // With several samples per pixel a triangle may reach a pixel without its centre.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    sampled_ = sampleBuffers > 0;
}

void GlyphCuller::SetLabel(const LabelMatrix& label)
{
    // Projection × label, columns 0, 1 and 3 (a text-plane point has z = 0): clip coordinates.
    float toClip[3][4];
    const int columns[3] = {0, 1, 3};
    for (int c = 0; c < 3; ++c) {
        const float* column = label.m + columns[c] * 4;
        for (int row = 0; row < 4; ++row)
            toClip[c][row] = projection_[row] * column[0] + projection_[4 + row] * column[1]
                             + projection_[8 + row] * column[2]
                             + projection_[12 + row] * column[3];
    }
    // Window x = (clip x / w × ½ + ½) × width = (clip x + w) × ½ width / w; y alike.
    const float halfWidth = width_ / 2, halfHeight = height_ / 2;
    for (int c = 0; c < 3; ++c) {
        toWindow_[0][c] = (toClip[c][0] + toClip[c][3]) * halfWidth;
        toWindow_[1][c] = (toClip[c][1] + toClip[c][3]) * halfHeight;
        toWindow_[2][c] = toClip[c][2];
        toWindow_[3][c] = toClip[c][3];
    }
}

bool GlyphCuller::ToWindow(float x, float y, float out[3]) const
{
    const float w = toWindow_[3][0] * x + toWindow_[3][1] * y + toWindow_[3][2];
    if (w < kMinW)
        return false;
    const float inverse = 1 / w;
    for (int i = 0; i < 3; ++i)
        out[i] = (toWindow_[i][0] * x + toWindow_[i][1] * y + toWindow_[i][2]) * inverse;
    return true;
}

bool GlyphCuller::FacesAway() const
{
    float o[3], ex[3], ey[3];
    if (!ToWindow(0, 0, o) || !ToWindow(1, 0, ex) || !ToWindow(0, 1, ey))
        return false;
    const float ax = ex[0] - o[0], ay = ex[1] - o[1], bx = ey[0] - o[0], by = ey[1] - o[1];
    const float area = ax * by - ay * bx;
    // Counter-clockwise glyphs turn clockwise on the window when seen from behind; a plane seen
    // nearly edge-on is left to GL.
    return area < -1e-3f * (std::abs(ax) + std::abs(ay)) * (std::abs(bx) + std::abs(by));
}

GlyphCuller::Reach GlyphCuller::Project(const GlyphBox& box, float offset, bool lines,
                                        PixelSpan& xs, PixelSpan& ys) const
{
    // The box's corners on the window: each row of the transform is a x + b y + c, so the x and
    // y parts are worked out once for the two values of each.
    const float(*m)[3] = toWindow_;
    float xPart[2][4], yPart[2][4];
    for (int row = 0; row < 4; ++row) {
        xPart[0][row] = m[row][0] * (offset + box.x0) + m[row][2];
        xPart[1][row] = m[row][0] * (offset + box.x1) + m[row][2];
        yPart[0][row] = m[row][1] * box.y0;
        yPart[1][row] = m[row][1] * box.y1;
    }
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const float* x : xPart)
        for (const float* y : yPart) {
            const float w = x[3] + y[3];
            if (w < kMinW)
                return Reach::Whole; // partly behind the eye: let GL clip it
            const float inverse = 1 / w;
            for (int i = 0; i < 3; ++i) {
                const float v = (x[i] + y[i]) * inverse;
                lo[i] = std::min(lo[i], v);
                hi[i] = std::max(hi[i], v);
            }
        }
    if (lo[2] > 1.0f || hi[2] < -1.0f)
        return Reach::None; // wholly beyond the far plane or before the near one
    const bool whole = lines || sampled_;
    const float margin = whole ? kLineMargin : kPolygonMargin;
    xs = CentresIn(lo[0] - margin, hi[0] + margin, width_);
    ys = CentresIn(lo[1] - margin, hi[1] + margin, height_);
    if (xs.first > xs.last || ys.first > ys.last)
        return Reach::None;
    if (whole || lo[0] < -kGuardBand * width_ || hi[0] > (1 + kGuardBand) * width_
        || lo[1] < -kGuardBand * height_ || hi[1] > (1 + kGuardBand) * height_)
        return Reach::Whole;
    return Reach::Some;
}

void GlyphCuller::Shown(const GlyphShape& shape, float offset, bool lines,
                        std::vector<uint32_t>& shown) const
{
    const size_t perPrimitive = lines ? 2 : 3;
    const auto count = static_cast<uint32_t>(shape.indices.size() / perPrimitive);
    auto all = [&] {
        for (uint32_t i = 0; i < count; ++i)
            shown.push_back(i);
    };
    PixelSpan xs, ys;
    switch (Project(shape.ink, offset, lines, xs, ys)) {
    case Reach::None: return;
    case Reach::Whole: return all();
    case Reach::Some: break;
    }
    // On a small glyph most triangles fall between pixel centres.
    const float(*m)[3] = toWindow_;
    points_.resize(shape.points.size());
    for (size_t i = 0; i < shape.points.size(); i += 2) {
        const float x = offset + shape.points[i], y = shape.points[i + 1];
        const float inverse = 1 / (m[3][0] * x + m[3][1] * y + m[3][2]);
        points_[i] = (m[0][0] * x + m[0][1] * y + m[0][2]) * inverse;
        points_[i + 1] = (m[1][0] * x + m[1][1] * y + m[1][2]) * inverse;
    }
    for (uint32_t t = 0; t < count; ++t) {
        const uint16_t* corner = &shape.indices[t * 3];
        const float* a = &points_[corner[0] * 2];
        const float* b = &points_[corner[1] * 2];
        const float* c = &points_[corner[2] * 2];
        if (MayCover(a, b, c, xs, ys))
            shown.push_back(t);
    }
}

bool GlyphCuller::MayCover(const float* a, const float* b, const float* c, PixelSpan xs,
                           PixelSpan ys)
{
    // The centres in the triangle's box, grown by the margin; the corners lie in the guard band,
    // so the floors fit an int.
    const float m = kPolygonMargin;
    xs.first = std::max(xs.first, -Floor(0.5f + m - std::min({a[0], b[0], c[0]})));
    xs.last = std::min(xs.last, Floor(std::max({a[0], b[0], c[0]}) + m - 0.5f));
    ys.first = std::max(ys.first, -Floor(0.5f + m - std::min({a[1], b[1], c[1]})));
    ys.last = std::min(ys.last, Floor(std::max({a[1], b[1], c[1]}) + m - 0.5f));
    if (xs.first > xs.last || ys.first > ys.last || !FacingOrTurned(a, b, c, m))
        return false;
    if ((xs.last - xs.first + 1) * (ys.last - ys.first + 1) > kMostCentresTested)
        return true;
    const Edge edges[3] = {{a, b, m}, {b, c, m}, {c, a, m}};
    for (int y = ys.first; y <= ys.last; ++y)
        for (int x = xs.first; x <= xs.last; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!edges[0].FarOutside(px, py) && !edges[1].FarOutside(px, py)
                && !edges[2].FarOutside(px, py))
                return true;
        }
    return false;
}

} // namespace virlo
