// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneBounds.h"

#include "OutlineFont.h"
#include "Scene.h"
#include "Settings.h"

#include <algorithm>

namespace virlo {

namespace {

// No detail line is longer than this many characters (two 64-bit numbers, a date, four flags).
constexpr float kMaxDetailCharacters = 96;
// Added around every face: more than its outline stands off it.
constexpr float kFaceMargin = 0.001f;

Bounds FaceBounds(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Bounds::Between(x1 - kFaceMargin, y1 - kFaceMargin, z1 - kFaceMargin, x2 + kFaceMargin,
                           y2 + kFaceMargin, z2 + kFaceMargin);
}

Bounds BoxBounds(const SceneObject& box, const Settings& settings, float advance,
                 const OutlineFont& font)
{
    Bounds b = FaceBounds(box.x, box.y, box.z, box.Right(), box.Top(), box.Front());
    if (!font.Built()) // no labels are drawn
        return b;
    Label labels[5];
    const int n = DirectoryLabels(box, settings, labels);
    for (int i = 0; i < n; ++i)
        b.Add(LabelBounds(labels[i], advance, font.Reach()));
    return b;
}

// The face and the labels, the detail line taken at its longest, of the drawer pushed in and
// pulled out.
Bounds DrawerBounds(const SceneObject& drawer, float advance, const OutlineFont& font)
{
    Bounds b = Bounds::Empty();
    for (bool pulledOut : {false, true}) {
        const DrawerFace f = DrawerFaceOf(drawer, pulledOut);
        b.Add(FaceBounds(f.left, f.bottom, f.back, f.right, f.top, f.front));
        b.Add(LabelBounds(DrawerNameLabel(drawer, f), advance, font.Reach()));
        if (drawer.kind == DetailedFileDrawer) {
            b.Add(LabelBounds(DrawerDetailLabel(f, {}), kMaxDetailCharacters * font.MaxAdvance(),
                              font.Reach()));
        }
    }
    return b;
}

} // namespace

void SceneBounds::Update(const Scene& scene, OutlineFont& font, const Settings& settings)
{
    if (scene.Generation() == sceneGeneration_ && font.Generation() == fontGeneration_
        && settings.dirNameFaceOnly == dirNameFaceOnly_)
        return;
    // Every advance first: a glyph built for one may widen the reach that all bounds take.
    const size_t count = scene.Size();
    std::vector<float> advances(count, 0.0f);
    for (size_t i = 0; i < count; ++i)
        advances[i] = font.Advance(scene.At(i).name);
    objects_.assign(count, Bounds::Empty());
    for (size_t i = 0; i < count; ++i) {
        const SceneObject& o = scene.At(i);
        if (o.kind == DirectoryBox)
            objects_[i] = BoxBounds(o, settings, advances[i], font);
        else if (o.kind >= FileDrawer && o.kind <= ParentLink)
            objects_[i] = DrawerBounds(o, advances[i], font);
    }
    runs_.assign((count + kRun - 1) / kRun, Bounds::Empty());
    for (size_t i = 0; i < count; ++i)
        runs_[i / kRun].Add(objects_[i]);
    sceneGeneration_ = scene.Generation();
    fontGeneration_ = font.Generation();
    dirNameFaceOnly_ = settings.dirNameFaceOnly;
}

} // namespace virlo
