// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutlineFont.h"
#include "RenderState.h"
#include "SceneFrameBuffer.h"
#include "SceneRenderer.h"
#include "Viewpoint.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointF>
#include <memory>

namespace virlo::test {

// The scene's renderer on a compatibility context of its own, drawing into a framebuffer object of
// a fixed size, for tests and benchmarks that need real GL without a window.
class OffscreenScene {
public:
    OffscreenScene(int width, int height);
    ~OffscreenScene();

    bool Valid() const { return fbo_ != nullptr && fbo_->IsValid(); }
    void MakeCurrent();
    void BuildFont(const Settings& settings);

    // Draws one frame (waiting until GL has finished it) and returns it.
    QImage Draw(const Scene& scene, const Settings& settings, const Viewpoint& eye);
    // Draws one frame and waits for it, without reading it back.
    void DrawOnly(const Scene& scene, const Settings& settings, const Viewpoint& eye);
    // The two halves of DrawOnly: hands the frame to GL, then waits until GL has drawn it.
    void Send(const Scene& scene, const Settings& settings, const Viewpoint& eye);
    void Finish();
    // The id under the pixel (x, y), y counted downwards.
    int32_t Pick(Scene& scene, const Viewpoint& eye, int x, int y);
    // Where a world point lands in the frame for `eye` (pixels, y counted downwards).
    QPointF Project(const Viewpoint& eye, float x, float y, float z);

    int Width() const { return width_; }
    int Height() const { return height_; }

    RenderState state;
    OutlineFont font;
    SceneRenderer renderer {state, font};

private:
    void Prepare(const Viewpoint& eye);

    int width_, height_;
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<SceneFrameBuffer> fbo_;
};

// Lighting that shows every material colour unchanged: full ambient light, no diffuse or specular.
void UseFlatColours(Settings& settings);

} // namespace virlo::test
