// SPDX-License-Identifier: GPL-3.0-or-later
#include "OffscreenScene.h"

#include "Settings.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace virlo::test {

// A compatibility profile is asked for because gluProject and the projection matrix read need the
// fixed-function pipeline. If the context cannot be created or made current, fbo_ stays null and
// Valid() is false.
OffscreenScene::OffscreenScene(int width, int height) : width_(width), height_(height)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    surface_.setFormat(format);
    surface_.create();
    context_.setFormat(format);
    if (!context_.create() || !context_.makeCurrent(&surface_))
        return;
    // What the view draws into.
    fbo_ = std::make_unique<SceneFrameBuffer>(QSize(width, height));
    fbo_->Bind();
    // The viewport covers the whole framebuffer object, width by height.
    glViewport(0, 0, width, height);
}

OffscreenScene::~OffscreenScene()
{
    // The font lists and the framebuffer object are freed only while this context is current; if
    // it cannot be made current they are left as they are.
    if (context_.makeCurrent(&surface_)) {
        font.DeleteFontLists();
        fbo_.reset();
        context_.doneCurrent();
    }
}

void OffscreenScene::MakeCurrent()
{
    // Needs a valid scene, since fbo_ is used directly. Binding after makeCurrent makes the
    // framebuffer object the target of the next drawing.
    context_.makeCurrent(&surface_);
    fbo_->Bind();
}

void OffscreenScene::BuildFont(const Settings& settings)
{
    MakeCurrent();
    font.BuildFont(settings.fontName, settings.lineFonts != 0, state.glyphDeviation);
}

void OffscreenScene::Prepare(const Viewpoint& eye)
{
    MakeCurrent();
    state.SetProjection(eye, width_, height_);
}

void OffscreenScene::DrawOnly(const Scene& scene, const Settings& settings, const Viewpoint& eye)
{
    Send(scene, settings, eye);
    Finish();
}

void OffscreenScene::Send(const Scene& scene, const Settings& settings, const Viewpoint& eye)
{
    Prepare(eye);
    renderer.DrawScene(scene, settings);
}

void OffscreenScene::Finish()
{
    glFinish();
}

QImage OffscreenScene::Draw(const Scene& scene, const Settings& settings, const Viewpoint& eye)
{
    DrawOnly(scene, settings, eye);
    return fbo_->ToImage();
}

int32_t OffscreenScene::Pick(Scene& scene, const Viewpoint& eye, int x, int y)
{
    MakeCurrent();
    // The pixel is handed to SetProjection as a point with z 0, and PickAt then gives the id it
    // finds.
    state.SetProjection(eye, width_, height_,
                        Point3 {static_cast<float>(x), static_cast<float>(y), 0});
    return renderer.PickAt(scene);
}

QPointF OffscreenScene::Project(const Viewpoint& eye, float x, float y, float z)
{
    MakeCurrent();
    state.SetProjection(eye, width_, height_);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Identity is passed as the model-view matrix, so only the matrix SetProjection loaded maps
    // the point.
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLint viewport[4] = {0, 0, width_, height_};
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, identity, projection, viewport, &wx, &wy, &wz);
    // GL counts y upwards from the bottom, so it is flipped: with height 480, wy 100 becomes 380.
    return {wx, height_ - wy};
}

void UseFlatColours(Settings& settings)
{
    settings.ambient = {1, 1, 1, 1};
    settings.diffuse = {0, 0, 0, 1};
    settings.specular = {0, 0, 0, 1};
}

} // namespace virlo::test
