// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneLabels.h"

#include "GlyphCuller.h"
#include "OutlineFont.h"
#include "SceneObject.h"
#include "Settings.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace virlo {

namespace {

// Added around the ink in every direction, in ems: far more than the rounding of the matrices.
constexpr float kInkMargin = 0.05f;

// The text is a view, so the label refers to the caller's characters and must not outlive them.
// Callers pass at most four steps, the size of Label::steps.
Label MakeLabel(std::string_view text, std::initializer_list<Label::Step> steps)
{
    Label label;
    label.text = text;
    for (const Label::Step& s : steps)
        label.steps[label.stepCount++] = s;
    return label;
}

// Translate and Scale leave d at 0. Rotate puts the angle in a and the axis in b..d, the order
// Apply and DrawLabel read them in.
Label::Step Move(float x, float y, float z)
{
    return {Label::Step::Translate, x, y, z, 0};
}
Label::Step Turn(float degrees, float x, float y, float z)
{
    return {Label::Step::Rotate, degrees, x, y, z};
}
Label::Step Stretch(float x, float y, float z)
{
    return {Label::Step::Scale, x, y, z, 0};
}

// The labels turn by quarter turns only, whose cosine and sine are exact; any other angle is
// worked out.
void CosSin(float degrees, float& c, float& s)
{
    // Example: -90 degrees gives quarters -1, which is whole, so q is ((-1 % 4) + 4) % 4 = 3, and
    // the result is cos 0, sin -1 exactly.
    const float quarters = degrees / 90;
    if (quarters == std::round(quarters)) {
        static constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        // In C++, % keeps the sign of the dividend; adding 4 and taking % 4 again maps negative
        // quarter turns into 0..3.
        const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
        c = kCos[q];
        s = kSin[q];
        return;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    c = static_cast<float>(std::cos(radians));
    s = static_cast<float>(std::sin(radians));
}

int CharacterCount(std::string_view text)
{
    // The buffer is thread_local, so repeated calls reuse its storage. The count is the size
    // DecodeUtf8 leaves in it, not the byte length of the text.
    thread_local std::vector<char32_t> codes;
    DecodeUtf8(text, codes);
    return static_cast<int>(codes.size());
}

} // namespace

// Starts from the identity and post-multiplies each step in order, as the GL calls in DrawLabel
// do. The CPU matrix therefore matches the one GL draws with.
LabelMatrix LabelMatrix::Of(const Label& label)
{
    LabelMatrix matrix;
    for (int i = 0; i < label.stepCount; ++i)
        matrix.Apply(label.steps[i]);
    return matrix;
}

// Computes m = m * r in column-major storage, where element (row, col) sits at col * 4 + row. The
// result goes to a temporary because m is read throughout.
void LabelMatrix::Multiply(const float r[16])
{
    float out[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * r[col * 4 + k];
            out[col * 4 + row] = sum;
        }
    std::copy(out, out + 16, m);
}

void LabelMatrix::Apply(const Label::Step& s)
{
    if (s.op == Label::Step::Translate) {
        // Post-multiplying by a translation only changes column 3, by a·col0 + b·col1 + c·col2.
        for (int row = 0; row < 4; ++row)
            m[12 + row] += m[row] * s.a + m[4 + row] * s.b + m[8 + row] * s.c;
    } else if (s.op == Label::Step::Scale) {
        // Post-multiplying by a scale multiplies columns 0, 1 and 2 by a, b and c.
        for (int row = 0; row < 4; ++row) {
            m[row] *= s.a;
            m[4 + row] *= s.b;
            m[8 + row] *= s.c;
        }
    } else {
        float c, sn;
        CosSin(s.a, c, sn);
        const float x = s.b, y = s.c, z = s.d; // always a unit axis here
        // The rotation matrix for a unit axis, stored column-major. Example: Turn(90, 0, 0, 1)
        // gives c 0, s 1, column 0 = (0, 1, 0) and column 1 = (-1, 0, 0), so text along +x runs up
        // +y.
        const float t[16] = {x * x * (1 - c) + c,      y * x * (1 - c) + z * sn,
                             x * z * (1 - c) - y * sn, 0,
                             x * y * (1 - c) - z * sn, y * y * (1 - c) + c,
                             y * z * (1 - c) + x * sn, 0,
                             x * z * (1 - c) + y * sn, y * z * (1 - c) - x * sn,
                             z * z * (1 - c) + c,      0,
                             0,                        0,
                             0,                        1};
        Multiply(t);
    }
}

void LabelMatrix::Transform(float x, float y, float out[3]) const
{
    // Text-plane points have z 0, so column 2 drops out. With no perspective in the steps, w stays
    // 1 and row 3 is skipped.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * x + m[4 + row] * y + m[12 + row];
}

Bounds Bounds::Between(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return {{std::min(x1, x2), std::min(y1, y2), std::min(z1, z2)},
            {std::max(x1, x2), std::max(y1, y2), std::max(z1, z2)}};
}

Bounds Bounds::Empty()
{
    // Finite, so that a plane test on it multiplies no infinity by a zero.
    constexpr float big = std::numeric_limits<float>::max();
    return {{big, big, big}, {-big, -big, -big}};
}

void Bounds::Add(const Bounds& b)
{
    // Checking x alone is enough, since Empty inverts every axis and Between never gives min above
    // max.
    if (b.min[0] > b.max[0]) // empty
        return;
    Add(b.min);
    Add(b.max);
}

void Bounds::Add(const float p[3])
{
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

DrawerFace DrawerFaceOf(const SceneObject& d, bool pulledOut)
{
    // The face is inset 0.02 at each side and 0.005 at top and bottom. Example: a drawer at x 0,
    // width 1, gives left 0.02 and right 0.98.
    DrawerFace f {d.x + 0.02f, d.Right() - 0.02f, d.y + 0.005f, d.Top() - 0.005f, d.z, d.Front()};
    if (pulledOut)
        f.front += 0.2f;
    return f;
}

int DirectoryLabels(const SceneObject& box, const Settings& settings, Label out[5])
{
    const float w = box.width;
    // Example: width 0.5 gives h 0.4; a 10-character name estimates length 10 × 0.4 × 0.8 = 3.2,
    // so the side labels appear only when Top exceeds 3.2.
    const float h = 0.8f * w;
    const float length = static_cast<float>(CharacterCount(box.name)) * h * 0.8f;
    const std::string_view name = box.name;
    int n = 0;
    // Stands 0.01 in front of the front face; the quarter turn about z makes the text run upward.
    out[n++] = MakeLabel(name, {Move(box.x + h, 0.5f, box.Front() + 0.01f), Turn(90, 0, 0, 1)});
    if (settings.dirNameFaceOnly != 0)
        return n;
    // Turned half round about y so it reads from behind, at x + w - h so it mirrors the front
    // label.
    out[n++] = MakeLabel(name, {Move(box.x + w - h, 0.5f, box.z - 0.01f), Turn(180, 0, 1, 0),
                                Turn(90, 0, 0, 1)});
    // Lies on the floor 0.75 in front of the box, turned flat about x and squeezed to a quarter
    // along x.
    out[n++] = MakeLabel(name, {Move(box.x, 0.002f, box.Front() + 0.75f), Turn(-90, 1, 0, 0),
                                Stretch(0.25f, 1, 0.5f)});
    if (length < box.Top()) {
        out[n++] = MakeLabel(name, {Move(box.x + w + 0.001f, 0.5f, box.z + box.depth * 0.5f),
                                    Turn(90, 1, 0, 0), Turn(90, 0, 1, 0)});
        out[n++] = MakeLabel(name, {Move(box.x - 0.001f, 0.5f, box.z + box.depth * 0.5f),
                                    Turn(-90, 1, 0, 0), Turn(-90, 0, 1, 0)});
    }
    return n;
}

Label DrawerNameLabel(const SceneObject& drawer, const DrawerFace& face)
{
    // s is the face height. A detailed drawer takes a smaller, higher name to leave room for the
    // detail line; with s 0.14, k is about 0.047.
    const float s = face.top - face.bottom;
    if (drawer.kind == DetailedFileDrawer) {
        const float k = s * 0.33333334f;
        return MakeLabel(drawer.name, {Move(face.left + 0.05f, face.top - s * 0.34482756f,
                                            face.front + 0.01f),
                                       Stretch(k, k, 1)});
    }
    // With s 0.14, the em is 0.1 and the baseline sits about 0.093 below the top.
    const float k = s * 0.71428573f;
    return MakeLabel(drawer.name,
                     {Move(face.left + 0.05f, face.top - s * 0.6666667f, face.front + 0.01f),
                      Stretch(k, k, 1)});
}

Label DrawerDetailLabel(const DrawerFace& face, std::string_view detail)
{
    const float s = face.top - face.bottom;
    const float k = s * 0.33333334f;
    // Same size as a detailed drawer's name, with the baseline 0.8 s below the top.
    return MakeLabel(detail, {Move(face.left + 0.05f, face.top - s * 0.8f, face.front + 0.01f),
                              Stretch(k, k, 1)});
}

void DrawLabel(const Label& label, OutlineFont& font, const RenderState& state,
               GlyphCuller* culler)
{
    // Replaces the current matrix (the model-view matrix in the renderer) and replays the steps,
    // so GL draws with the matrix LabelMatrix::Of builds.
    glLoadIdentity();
    for (int i = 0; i < label.stepCount; ++i) {
        const Label::Step& s = label.steps[i];
        switch (s.op) {
        case Label::Step::Translate: glTranslatef(s.a, s.b, s.c); break;
        case Label::Step::Rotate: glRotatef(s.a, s.b, s.c, s.d); break;
        case Label::Step::Scale: glScalef(s.a, s.b, s.c); break;
        }
    }
    if (!culler) {
        font.DrawString(label.text, state);
        return;
    }
    culler->SetLabel(LabelMatrix::Of(label));
    // Culling removes every triangle of a label seen from behind; outlines drawn as lines show.
    if (!font.Lines() && culler->FacesAway())
        return;
    // For each glyph, the culler writes into `shown` the parts of `shape` at `offset` that may
    // reach a pixel.
    font.DrawString(label.text, state,
                    [&](const GlyphShape& shape, float offset, std::vector<uint32_t>& shown) {
                        culler->Shown(shape, offset, font.Lines(), shown);
                    });
}

Bounds LabelBounds(const Label& label, float advance, const InkReach& reach)
{
    const LabelMatrix matrix = LabelMatrix::Of(label);
    // The advance rectangle in the text plane, widened by the font's ink reach and the margin on
    // every side.
    const float left = reach.left - kInkMargin, right = advance + reach.right + kInkMargin;
    const float bottom = reach.bottom - kInkMargin, top = reach.top + kInkMargin;
    Bounds b;
    // Seeds the box from one corner instead of Empty, then adds all four. The transform is affine,
    // so the four corners bound the whole rectangle.
    matrix.Transform(left, bottom, b.min);
    std::copy(b.min, b.min + 3, b.max);
    for (float x : {left, right})
        for (float y : {bottom, top}) {
            float p[3];
            matrix.Transform(x, y, p);
            b.Add(p);
        }
    return b;
}

} // namespace virlo
