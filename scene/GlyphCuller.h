// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

struct GlyphBox;
struct LabelMatrix;

// Decides, for the projection and viewport current when it was made, which labels and glyphs
// cannot put a single fragment on the frame: a glyph whose projected ink box holds no pixel centre
// inside the viewport, or a filled label whose front faces away from the eye. Whatever it turns
// down would have been culled or would have covered no pixel, so leaving it out keeps the frame.
class GlyphCuller {
public:
    // Reads the projection matrix and the viewport; the model-view matrix must be the identity.
    GlyphCuller();

    bool FacesAway(const LabelMatrix& label) const;
    // `offset`: ems along the label from its origin to the glyph's origin. Line glyphs may light
    // pixels whose centres lie half a pixel outside their ink box.
    bool MayShow(const LabelMatrix& label, const GlyphBox& ink, float offset, bool lines) const;

private:
    // Window coordinates (y up) of a text-plane point; false when it is not in front of the eye.
    bool ToWindow(const LabelMatrix& label, float x, float y, float out[3]) const;

    float projection_[16];
    float width_, height_;
};

} // namespace virlo
