// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutlineFont.h"
#include "RenderState.h"
#include "SceneRenderer.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QOpenGLContext;

namespace virlo {

struct Camera;
class Prompter;
class Scene;
class SceneObject;
class SceneFrameBuffer;
struct Settings;

// The GL surface of the 3D view: a native window of its own with a context that lives as long as
// the widget. The scene is drawn into a SceneFrameBuffer, which is copied into the window's back
// buffer and swapped to the screen. It draws the Scene from the Camera with the Settings, all read
// afresh at every frame, and answers which object lies under a pixel.
class SceneCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kNoContextText =
        "The Open GL 3D library could not be loaded.  This probably means that you are running an "
        "old version of your graphics drivers.  Try rebooting your computer before doing anything more "
        "serious.  You may need to install a new version of your graphics drivers.";
    static constexpr const char* kNoContextCaption = "Critical Error";

    SceneCanvas(Scene& scene, const Settings& settings, const Camera& camera, Prompter& prompter,
                QWidget* parent = nullptr);
    ~SceneCanvas() override;

    // Draws the frame and puts it on the screen at once, after every camera change.
    void RenderNow();
    // The object under the client pixel (px, py), y counted downwards; nullptr for the floor, the
    // background, or a surface without a context. Numbers every object's id by its position.
    SceneObject* Pick(int px, int py);
    // Builds the font lists again, after FONTNAME or LINEFONTS changed.
    void RebuildFont();
    // A frame drawn now (and shown), for tests and screenshots; null without a context.
    QImage GrabFrame();

    // Whether the canvas has shown and has its GL context.
    bool HasContext() const;
    // Makes the context current on the canvas's window with the frame buffer the scene is drawn
    // into bound, for questions about them; false without a context.
    bool MakeCurrent();
    void DoneCurrent();
    QOpenGLContext* Context() const { return context_.get(); }

    // Off: every object is drawn and picked, as the reference for the culled pass.
    void SetCulling(bool on) { renderer_.SetCulling(on); }
    const OutlineFont& Font() const { return font_; }

protected:
    // Drawn with OpenGL only: Qt's painter never touches the window.
    QPaintEngine* paintEngine() const override { return nullptr; }
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UseGlSurface();
    void CreateContext();
    // The context current on the canvas's window, no frame buffer made or bound: for the font's
    // lists and for picking, also while the canvas has no size.
    bool MakeContextCurrent();
    bool BindFrameBuffer();
    QSize DeviceSize() const;
    void Draw(QImage* frame);
    void SetProjection(std::optional<Point3> pickPoint);
    void ReleaseGlResources();

    Scene& scene_;
    const Settings& settings_;
    const Camera& camera_;
    Prompter& prompter_;
    RenderState state_;
    OutlineFont font_;
    SceneRenderer renderer_ {state_, font_};
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<SceneFrameBuffer> frameBuffer_;
    bool reportedNoContext_ = false;
};

} // namespace virlo
