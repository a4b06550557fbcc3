// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneCanvas.h"

#include "Camera.h"
#include "Prompter.h"
#include "Scene.h"
#include "Settings.h"

#include <QOpenGLContext>
#include <QResizeEvent>
#include <QSurfaceFormat>

namespace virlo {

SceneCanvas::SceneCanvas(Scene& scene, const Settings& settings, const Camera& camera,
                         Prompter& prompter, QWidget* parent)
    : QOpenGLWidget(parent), scene_(scene), settings_(settings), camera_(camera),
      prompter_(prompter)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile); // fixed function and display lists
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(24);
    setFormat(format);
    // No alpha in the frame either, so colours with an alpha below 1 (the floor's) stay opaque
    // when the frame is composed into the window.
    setTextureFormat(GL_RGB8);
}

SceneCanvas::~SceneCanvas()
{
    // The base class deletes the context after this object's members are gone: no call back.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    ReleaseGlResources();
}

void SceneCanvas::ReleaseGlResources()
{
    if (!context())
        return;
    makeCurrent();
    font_.DeleteFontLists();
    doneCurrent();
}

void SceneCanvas::initializeGL()
{
    // A context is created when the widget first shows and again when it moves to another window;
    // the old one takes its font lists with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &SceneCanvas::ReleaseGlResources, Qt::UniqueConnection);
    font_.BuildFont(settings_.fontName, settings_.lineFonts != 0, state_.glyphDeviation);
}

void SceneCanvas::resizeEvent(QResizeEvent* event)
{
    QOpenGLWidget::resizeEvent(event);
    if (!event->size().isEmpty() && !isValid() && !reportedNoContext_) {
        reportedNoContext_ = true;
        prompter_.Message(kNoContextText, kNoContextCaption, Prompter::Buttons::Ok,
                          Prompter::Icon::Stop);
    }
}

void SceneCanvas::SetProjection(std::optional<Point3> pickPoint)
{
    const qreal ratio = devicePixelRatioF();
    const Viewpoint eye {camera_.x,          camera_.y,         camera_.z,       camera_.heading,
                         camera_.fieldOfView, camera_.nearPlane, camera_.farPlane};
    state_.SetProjection(eye, static_cast<int>(width() * ratio),
                         static_cast<int>(height() * ratio), pickPoint);
}

void SceneCanvas::paintGL()
{
    state_.shadingMode =
        settings_.shadeModelFlat ? RenderState::Shading::Flat : RenderState::Shading::Smooth;
    SetProjection(std::nullopt);
    renderer_.DrawScene(scene_, settings_);
}

void SceneCanvas::RenderNow()
{
    repaint();
}

SceneObject* SceneCanvas::Pick(int px, int py)
{
    if (!isValid())
        return nullptr;
    const float ratio = static_cast<float>(devicePixelRatioF());
    makeCurrent();
    SetProjection(Point3 {px * ratio, py * ratio, 0});
    const int32_t id = renderer_.PickAt(scene_);
    doneCurrent();
    return id != 0 ? scene_.FindById(id) : nullptr;
}

void SceneCanvas::RebuildFont()
{
    if (!isValid())
        return;
    makeCurrent();
    font_.BuildFont(settings_.fontName, settings_.lineFonts != 0, state_.glyphDeviation);
    doneCurrent();
    update();
}

QImage SceneCanvas::GrabFrame()
{
    return grabFramebuffer();
}

} // namespace virlo
