// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlyphCuller.h"
#include "SceneBounds.h"
#include "SceneLabels.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace virlo {

class OutlineFont;
class RenderState;
class Scene;
class SceneObject;
struct Settings;

// The drawing pass and the picking pass over a Scene, in the current context, through the
// projection already loaded by RenderState::SetProjection. Objects wholly outside the view volume
// are skipped: they would not reach a single pixel or hit, so the picture and the picks stay
// exactly what sending every object would give. Where each object's labels may reach is worked
// out once per layout and font (SceneBounds), not in every frame.
class SceneRenderer {
public:
    SceneRenderer(RenderState& state, OutlineFont& font) : state_(state), font_(font) {}

    // Clears and draws the floor and every object with its labels; the surface's owner swaps.
    void DrawScene(const Scene& scene, const Settings& settings);
    // Renders the objects' plain boxes in selection mode, numbering them 1..n into their ids, and
    // returns the id of the nearest one hit, 0 for none. The colour buffer is left as it was.
    int32_t PickAt(Scene& scene);

    // Off: every object is sent, as a reference for the culled pass.
    void SetCulling(bool on) { culling_ = on; }

private:
    void DrawFloor(const Settings& settings);
    void DrawDirectoryBox(const SceneObject& box, const Settings& settings);
    void DrawDrawer(const SceneObject& drawer);
    // A directory box, a drawer or the parent link; nothing for any other kind.
    void DrawObject(const SceneObject& object, const Settings& settings);
    bool Inside(const Bounds& b) const;
    void LoadViewVolume();
    GlyphCuller* Culler() { return glyphCuller_ ? &*glyphCuller_ : nullptr; }

    RenderState& state_;
    OutlineFont& font_;
    bool culling_ = true;
    float planes_[6][4] = {};
    std::optional<GlyphCuller> glyphCuller_;
    SceneBounds bounds_;
};

} // namespace virlo
