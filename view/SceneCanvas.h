// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutlineFont.h"
#include "RenderState.h"
#include "SceneRenderer.h"

#include <QImage>
#include <QOpenGLWidget>

namespace virlo {

struct Camera;
class Prompter;
class Scene;
class SceneObject;
struct Settings;

// The GL surface of the 3D view: a double-buffered RGBA surface with a depth buffer whose context
// lives as long as the widget. It draws the Scene from the Camera with the Settings, all read
// afresh at every paint, and answers which object lies under a pixel.
class SceneCanvas : public QOpenGLWidget {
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

    // Draws the frame at once (a synchronous repaint), after every camera change.
    void RenderNow();
    // The object under the client pixel (px, py), y counted downwards; nullptr for the floor, the
    // background, or a surface without a context. Numbers every object's id by its position.
    SceneObject* Pick(int px, int py);
    // Builds the font lists again, after FONTNAME or LINEFONTS changed.
    void RebuildFont();
    // The frame as drawn now, for tests and screenshots.
    QImage GrabFrame();

    // Off: every object is drawn and picked, as the reference for the culled pass.
    void SetCulling(bool on) { renderer_.SetCulling(on); }
    const OutlineFont& Font() const { return font_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetProjection(std::optional<Point3> pickPoint);
    void ReleaseGlResources();

    Scene& scene_;
    const Settings& settings_;
    const Camera& camera_;
    Prompter& prompter_;
    RenderState state_;
    OutlineFont font_;
    SceneRenderer renderer_ {state_, font_};
    bool reportedNoContext_ = false;
};

} // namespace virlo
