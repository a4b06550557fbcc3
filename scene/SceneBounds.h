// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SceneLabels.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace virlo {

class OutlineFont;
class Scene;
struct Settings;

// How far everything each object of a scene draws may reach, labels included, worked out once for
// a layout and a font instead of in every frame; and the same for runs of kRun neighbouring
// objects (a row of boxes, a stack of drawers), so that a frame passes over a run out of sight at
// once. A drawer's bounds hold its face both pulled out and pushed in, so selecting a file changes
// none of them. The bounds are generous: they only decide what a frame may leave out, never how
// anything is drawn.
class SceneBounds {
public:
    static constexpr size_t kRun = 64;

    // Brings the bounds up to date with `scene`, `font` and the setting that names the directory
    // boxes on their fronts only; costs nothing when none of them changed since the last call.
    // Needs the context that holds the font's lists (a name may need a glyph built).
    void Update(const Scene& scene, OutlineFont& font, const Settings& settings);

    // The bounds of object `i` of the scene last given: empty (min above max) for an object that
    // draws nothing.
    const Bounds& Of(size_t i) const { return objects_[i]; }
    // The bounds of the objects run * kRun up to (run + 1) * kRun, fewer for the last run.
    const Bounds& OfRun(size_t run) const { return runs_[run]; }
    size_t Runs() const { return runs_.size(); }

private:
    uint64_t sceneGeneration_ = 0;
    uint64_t fontGeneration_ = 0;
    int dirNameFaceOnly_ = -1;
    std::vector<Bounds> objects_;
    std::vector<Bounds> runs_;
};

} // namespace virlo
