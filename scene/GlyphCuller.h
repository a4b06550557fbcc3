// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace virlo {

struct GlyphBox;
struct GlyphShape;
struct LabelMatrix;

// Decides, for the projection and viewport current when it was made, which labels and glyphs
// cannot put a single fragment on the frame: a filled label whose front faces away from the eye,
// a glyph whose projected ink box holds no pixel centre inside the viewport, or a triangle of a
// filled glyph that holds none. Whatever it turns down would have been culled or would have
// covered no pixel, so leaving it out keeps the frame.
class GlyphCuller {
public:
    // Reads the projection matrix and the viewport; the model-view matrix must be the identity.
    GlyphCuller();

    // Makes `label` the one the questions below are about.
    void SetLabel(const LabelMatrix& label);
    bool FacesAway() const;
    // Appends to `shown` the indices of the glyph's triangles, or of its segments for a line
    // font, that may reach a pixel. `offset`: ems along the label from its origin to the glyph's
    // origin. Line glyphs may light pixels whose centres lie half a pixel outside their ink box,
    // and are kept or left out whole, as are all glyphs when pixels have several samples.
    void Shown(const GlyphShape& shape, float offset, bool lines,
               std::vector<uint32_t>& shown) const;

    // Pixels first to last (along one axis); empty when first > last.
    struct PixelSpan {
        int first, last;
    };

private:
    enum class Reach { None, Some, Whole };
    // The pixels whose centres `box`, moved `offset` along, may reach, once grown by the margin:
    // none; some, in xs × ys; or whatever GL makes of it (partly behind the eye, too far out
    // for the margin to hold, or to be kept whole).
    Reach Project(const GlyphBox& box, float offset, bool lines, PixelSpan& xs,
                  PixelSpan& ys) const;
    // Window coordinates (y up) of a text-plane point; false when it is not in front of the eye.
    bool ToWindow(float x, float y, float out[3]) const;
    // Whether the triangle with these window corners may put a fragment on a pixel in xs × ys:
    // not culled, and holding its centre once grown by the margin.
    static bool MayCover(const float* a, const float* b, const float* c, PixelSpan xs,
                         PixelSpan ys);

    float projection_[16];
    float width_, height_;
    bool sampled_ = false; // multisampling: glyphs are kept or left out whole
    // A text-plane point (x, y) to window x × w, window y × w, clip z and clip w: rows of
    // coefficients of x, y and 1.
    float toWindow_[4][3] = {};
    mutable std::vector<float> points_; // scratch: the window points of the glyph asked about
};

} // namespace virlo
