// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace virlo {

class GlyphCuller;
struct InkReach;
class OutlineFont;
class RenderState;
class SceneObject;
struct Settings;

// The drawn faces of a drawer: its nominal box inset at the sides and pulled out when selected.
struct DrawerFace {
    float left, right, bottom, top, back, front;
};
// The faces of `drawer`; `pulledOut` (a selected file) brings the front 0.2 towards the viewer, its
// back staying.
DrawerFace DrawerFaceOf(const SceneObject& drawer, bool pulledOut);

// Where one label goes: from the identity, a few translations, rotations (degrees about an axis)
// and scales, applied in order; the text then runs along +x from the origin, one unit per em.
struct Label {
    struct Step {
        enum Op { Translate, Rotate, Scale } op;
        float a, b, c, d;
    };
    std::string_view text;
    Step steps[4];
    int stepCount = 0;
};

// An axis-aligned box in world units.
struct Bounds {
    float min[3], max[3];
    // The box from (x1, y1, z1) to (x2, y2, z2), corners in any order.
    static Bounds Between(float x1, float y1, float z1, float x2, float y2, float z2);
    // A box that holds nothing: adding it changes no box, and the first point or non-empty box
    // added to it becomes it.
    static Bounds Empty();
    void Add(const float p[3]);
    void Add(const Bounds& b);
};

// The labels of a directory box: the front one always; back and floor unless DIRNAMEFACEONLY;
// the two sides too when the estimated length of the name stays below the box's top. Returns the
// count written to `out` (at most 5).
int DirectoryLabels(const SceneObject& box, const Settings& settings, Label out[5]);
// The name on a drawer's front; on a detailed drawer the upper of its two lines.
Label DrawerNameLabel(const SceneObject& drawer, const DrawerFace& face);
// The detail line of a detailed drawer, below its name.
Label DrawerDetailLabel(const DrawerFace& face, std::string_view detail);

// The model-view matrix a label is drawn with (column-major, as GL keeps it), followed on the CPU.
struct LabelMatrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static LabelMatrix Of(const Label& label);
    // The world point of the text-plane point (x, y).
    void Transform(float x, float y, float out[3]) const;

private:
    void Multiply(const float r[16]);
    void Apply(const Label::Step& step);
};

// Draws the label from the identity matrix. With a culler, a label that faces away is left out
// and so is every glyph, or triangle of a glyph, that cannot reach a pixel; the frame is the same
// either way.
void DrawLabel(const Label& label, OutlineFont& font, const RenderState& state,
               GlyphCuller* culler = nullptr);
// The world box that holds every glyph of `label`, for text of the given advance (ems) drawn in
// a font whose ink reaches as far as `reach` beyond the advance box.
Bounds LabelBounds(const Label& label, float advance, const InkReach& reach);

} // namespace virlo
