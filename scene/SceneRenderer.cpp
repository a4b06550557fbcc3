// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRenderer.h"

#include "DetailLine.h"
#include "FileEntry.h"
#include "GlyphCuller.h"
#include "OutlineFont.h"
#include "RenderState.h"
#include "Scene.h"
#include "Settings.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace virlo {

namespace {

constexpr Color kSelectedStrip = {1.0f, 0.5f, 0.0f, 1.0f};
constexpr float kFloorDesignY = 0.001f;
// Objects this close outside the view volume are still sent.
constexpr float kCullMargin = 0.01f;
// How many objects go to GL before they are handed on to be drawn while the next ones are sent.
constexpr size_t kObjectsPerFlush = 128;

bool PulledOut(const SceneObject& drawer)
{
    return drawer.entry && drawer.entry->selected;
}

} // namespace

void SceneRenderer::DrawScene(const Scene& scene, const Settings& settings)
{
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glShadeModel(GL_FLAT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    state_.specularColor = RenderState::kSpecular;
    state_.shininess = RenderState::kShininess;
    state_.textColor = settings.text;
    state_.ForgetMaterial();
    state_.SetLights(settings);
    LoadViewVolume();
    if (culling_)
        glyphCuller_.emplace();
    else
        glyphCuller_.reset();
    DrawFloor(settings);
    // A software rasterizer fills the floor, most of a frame's pixels, while the objects are sent,
    // and then each batch of objects while the next one is sent: the frame is the same, sooner.
    glFlush();
    if (!culling_) {
        for (size_t i = 0; i < scene.Size(); ++i)
            DrawObject(scene.At(i), settings);
        return;
    }
    bounds_.Update(scene, font_, settings);
    size_t sinceFlush = 0;
    for (size_t run = 0; run < bounds_.Runs(); ++run) {
        if (!Inside(bounds_.OfRun(run)))
            continue;
        const size_t end = std::min(scene.Size(), (run + 1) * SceneBounds::kRun);
        for (size_t i = run * SceneBounds::kRun; i < end; ++i) {
            if (!Inside(bounds_.Of(i)))
                continue;
            DrawObject(scene.At(i), settings);
            if (++sinceFlush == kObjectsPerFlush) {
                glFlush();
                sinceFlush = 0;
            }
        }
    }
}

void SceneRenderer::DrawObject(const SceneObject& object, const Settings& settings)
{
    if (object.kind == DirectoryBox)
        DrawDirectoryBox(object, settings);
    else if (object.kind >= FileDrawer && object.kind <= ParentLink)
        DrawDrawer(object);
}

void SceneRenderer::DrawFloor(const Settings& settings)
{
    state_.fillColor = settings.floor;
    state_.DrawBox({-100, 0, -100}, {100, -0.1f, 100});
    const float dx = settings.gridXSpace, dz = settings.gridZSpace;
    // A hand-edited profile may hold a spacing the loops could never step through.
    if (!(dx > 0 && dz > 0))
        return;
    if (settings.gridType == 1) {
        state_.lineColor = settings.gridColor;
        float x = -100;
        do {
            state_.DrawLine({x, kFloorDesignY, -100}, {x, kFloorDesignY, 100});
            x += dx;
        } while (x < 100);
        float z = -100;
        do {
            state_.DrawLine({-100, kFloorDesignY, z}, {100, kFloorDesignY, z});
            z += dz;
        } while (z < 100);
    } else if (settings.gridType == 2) {
        state_.fillColor = settings.gridColor;
        float x = -100;
        int i = 0;
        do {
            float z = -100;
            int j = 0;
            do {
                if (i % 2 == j % 2)
                    state_.DrawQuad({x, kFloorDesignY, z}, {x, kFloorDesignY, z + dz},
                                    {x + dx, kFloorDesignY, z + dz}, {x + dx, kFloorDesignY, z});
                z += dz;
                ++j;
            } while (z < 100);
            x += dx;
            ++i;
        } while (x < 100);
    }
}

void SceneRenderer::DrawDirectoryBox(const SceneObject& box, const Settings& settings)
{
    glLoadIdentity();
    state_.fillColor = box.fillColor;
    state_.lineColor = box.lineColor;
    state_.textColor = box.textColor;
    state_.DrawBox({box.x, box.y, box.z}, {box.Right(), box.Top(), box.Front()});
    if (settings.dirOutline != 0)
        state_.DrawOutline({box.x - 0.0001f, box.y - 0.0001f, box.z - 0.0001f},
                           {box.Right() + 0.0001f, box.Top() + 0.0002f, box.Front() + 0.0001f});
    Label labels[5];
    const int n = DirectoryLabels(box, settings, labels);
    for (int i = 0; i < n; ++i)
        DrawLabel(labels[i], font_, state_, Culler());
}

void SceneRenderer::DrawDrawer(const SceneObject& drawer)
{
    glLoadIdentity();
    const DrawerFace f = DrawerFaceOf(drawer, PulledOut(drawer));
    if (f.front != drawer.Front()) {
        state_.fillColor = kSelectedStrip;
        const float z = f.front + 0.0001f;
        state_.DrawQuad({f.left, f.bottom, z}, {f.left + 0.02f, f.bottom, z},
                        {f.left + 0.02f, f.top, z}, {f.left, f.top, z});
    }
    state_.fillColor = drawer.fillColor;
    state_.lineColor = drawer.lineColor;
    state_.textColor = drawer.textColor;
    state_.DrawBox({f.left, f.bottom, f.back}, {f.right, f.top, f.front});
    state_.DrawOutline({f.left - 0.0001f, f.bottom - 0.0001f, f.back - 0.0001f},
                       {f.right + 0.0001f, f.top + 0.0001f, f.front + 0.0001f});
    DrawLabel(DrawerNameLabel(drawer, f), font_, state_, Culler());
    if (drawer.kind == DetailedFileDrawer && drawer.entry) {
        const std::string detail = DetailLine(*drawer.entry);
        DrawLabel(DrawerDetailLabel(f, detail), font_, state_, Culler());
    }
}

void SceneRenderer::LoadViewVolume()
{
    float p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // The model-view matrix is the identity, so the projection alone maps world to clip space;
    // each plane is the fourth row plus or minus one of the others.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = 0; sign < 2; ++sign) {
            float* plane = planes_[axis * 2 + sign];
            const float s = sign == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c)
                plane[c] = p[c * 4 + 3] + s * p[c * 4 + axis];
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1]
                                           + plane[2] * plane[2]);
            for (int c = 0; c < 4; ++c)
                plane[c] /= length;
        }
}

bool SceneRenderer::Inside(const Bounds& b) const
{
    for (const auto& plane : planes_) {
        // The corner furthest along the plane's normal: if even it is outside, all are.
        float d = plane[3];
        for (int i = 0; i < 3; ++i)
            d += plane[i] * (plane[i] >= 0 ? b.max[i] : b.min[i]);
        if (d < -kCullMargin)
            return false;
    }
    return true;
}

int32_t SceneRenderer::PickAt(Scene& scene)
{
    // No clear: selection writes no pixels and tests no depths, and the widget's last frame must
    // survive a pick.
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    state_.ForgetMaterial();
    LoadViewVolume();
    // Every object may hit once, and a hit record takes four words: room for all of them.
    std::vector<GLuint> buffer(4 * (scene.Size() + 1), 0);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(1);
    for (size_t i = 0; i < scene.Size(); ++i) {
        SceneObject& o = scene.At(i);
        const auto name = static_cast<GLuint>(i + 1);
        o.id = static_cast<int32_t>(name);
        if (o.kind < DirectoryBox || o.kind > ParentLink)
            continue;
        const Bounds b = Bounds::Between(o.x, o.y, o.z, o.Right(), o.Top(), o.Front());
        if (culling_ && !Inside(b))
            continue;
        // Only what is drawn can hit: the name goes to GL with it.
        glLoadName(name);
        glLoadIdentity();
        state_.fillColor = o.fillColor;
        state_.DrawBox({o.x, o.y, o.z}, {o.Right(), o.Top(), o.Front()});
    }
    glFlush();
    const GLint hits = glRenderMode(GL_RENDER);
    int32_t result = 0;
    GLuint best = 0xffffffffu;
    size_t at = 0;
    for (GLint h = 0; h < hits && at < buffer.size(); ++h) {
        const GLuint names = buffer[at];
        const GLuint minDepth = buffer[at + 1];
        for (GLuint n = 0; n < names; ++n)
            if (minDepth < best) {
                best = minDepth;
                result = static_cast<int32_t>(buffer[at + 3 + n]);
            }
        at += 3 + names;
    }
    return result;
}

} // namespace virlo
