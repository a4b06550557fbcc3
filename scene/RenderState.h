// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"
#include "Viewpoint.h"

#include <optional>

namespace virlo {

struct Settings;

// One corner of a box, or one point of a line or quad, in world units.
struct Point3 {
    float x = 0, y = 0, z = 0;
};

// The GL state the drawing pass carries from primitive to primitive: the current material colours
// and the primitives that apply them. Needs a current context with the
// fixed-function pipeline.
class RenderState {
public:
    static constexpr Color kSpecular = {0.75f, 0.75f, 0.75f, 1.0f};
    static constexpr int kShininess = 127;

    Color fillColor;
    Color specularColor = kSpecular;
    int shininess = kShininess;
    Color lineColor;
    Color textColor;
    // Chordal deviation of the glyph outlines, in ems.
    float glyphDeviation = 0.1f;

    // Loads the projection: with a pick point (window pixels, y down) a 2 x 2 pixel pick region
    // first, then the perspective, then the eye placement, all on the projection matrix, so the
    // model-view matrix stays the identity for world coordinates.
    void SetProjection(const Viewpoint& eye, int width, int height,
                       std::optional<Point3> pickPoint = std::nullopt) const;
    // The light model, light 0, depth test, back-face culling and the shade model (SHADEMODELFLAT).
    void SetLights(const Settings& settings) const;

    // Six quads, counter-clockwise seen from outside when `c1` is the minimum corner.
    void DrawBox(Point3 c1, Point3 c2) const;
    // Ten of the box's twelve edges as four open line strips.
    void DrawOutline(Point3 c1, Point3 c2) const;
    void DrawLine(Point3 p1, Point3 p2) const;
    // One quad facing +z.
    void DrawQuad(Point3 p1, Point3 p2, Point3 p3, Point3 p4) const;
    void ApplyTextMaterial() const;
    // Forgets which material GL holds, so the next primitive sets all of it; at the start of a
    // pass, when anything else may have changed it.
    void ForgetMaterial() const { materialKnown_ = false; }

private:
    void ApplyMaterial(const Color& color) const;
    void ApplyAmbientAndDiffuse(const Color& color) const;

    // The front material GL holds. Setting it again to the same values changes nothing in the
    // picture but ends GL's run of primitives, so unchanged values are not sent.
    mutable bool materialKnown_ = false;
    mutable Color appliedSpecular_, appliedAmbientAndDiffuse_;
    mutable int appliedShininess_ = 0;
};

} // namespace virlo
