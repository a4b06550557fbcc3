// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneCanvas.h"

#include "Camera.h"
#include "Prompter.h"
#include "Scene.h"
#include "SceneFrameBuffer.h"
#include "Settings.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

namespace virlo {

namespace {

// Fixed function and display lists; the window only receives finished frames: no alpha (so
// colours with an alpha below 1, the floor's, stay opaque on the screen) and no depth buffer.
QSurfaceFormat SceneSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(0);
    return format;
}

// Keeps the surface events of a window from its widget while the window's surface is made anew.
class SurfaceEventBlocker : public QObject {
public:
    explicit SurfaceEventBlocker(QWindow& window) : window_(window) { window_.installEventFilter(this); }
    ~SurfaceEventBlocker() override { window_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::PlatformSurface; }

private:
    QWindow& window_;
};

} // namespace

SceneCanvas::SceneCanvas(Scene& scene, const Settings& settings, const Camera& camera,
                         Prompter& prompter, QWidget* parent)
    : QWidget(parent), scene_(scene), settings_(settings), camera_(camera), prompter_(prompter)
{
    // A window of its own that the frame is swapped into: no framebuffer to compose into the
    // main window on every frame.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SceneCanvas::~SceneCanvas()
{
    ReleaseGlResources();
}

void SceneCanvas::ReleaseGlResources()
{
    if (!MakeContextCurrent())
        return;
    font_.DeleteFontLists();
    frameBuffer_.reset();
    DoneCurrent();
}

bool SceneCanvas::event(QEvent* event)
{
    // A window was made for the widget, on its first show or after a move to another window;
    // it is not mapped yet.
    if (event->type() == QEvent::WinIdChange)
        UseGlSurface();
    return QWidget::event(event);
}

void SceneCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!context_)
        CreateContext();
}

// Qt makes a native widget's window for its own raster painting; this one is drawn with OpenGL,
// so its window is made again as an OpenGL surface as soon as Qt made it. The widget is not told:
// for it the same window stays, hidden or not as it was.
void SceneCanvas::UseGlSurface()
{
    QWindow* window = windowHandle();
    if (!window || window->surfaceType() == QSurface::OpenGLSurface)
        return;
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(SceneSurfaceFormat());
    const bool hidden = testAttribute(Qt::WA_WState_Hidden);
    SurfaceEventBlocker blocker(*window);
    window->destroy(); // hides the widget along with its window
    window->create();
    setAttribute(Qt::WA_WState_Hidden, hidden);
}

void SceneCanvas::CreateContext()
{
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(SceneSurfaceFormat());
    if (!context->create() || !windowHandle() || !context->makeCurrent(windowHandle())) {
        if (!reportedNoContext_) {
            reportedNoContext_ = true;
            prompter_.Message(kNoContextText, kNoContextCaption, Prompter::Buttons::Ok,
                              Prompter::Icon::Stop);
        }
        return;
    }
    context_ = std::move(context);
    font_.BuildFont(settings_.fontName, settings_.lineFonts != 0, state_.glyphDeviation);
}

bool SceneCanvas::HasContext() const
{
    return context_ != nullptr;
}

bool SceneCanvas::MakeCurrent()
{
    return MakeContextCurrent() && BindFrameBuffer();
}

bool SceneCanvas::MakeContextCurrent()
{
    QWindow* window = windowHandle();
    return context_ && window && window->surfaceType() == QSurface::OpenGLSurface &&
           context_->makeCurrent(window);
}

// Binds the frame buffer, made anew when the canvas changed its size.
bool SceneCanvas::BindFrameBuffer()
{
    const QSize size = DeviceSize();
    if (size.isEmpty())
        return false;
    if (!frameBuffer_ || frameBuffer_->Size() != size) {
        frameBuffer_.reset(); // the old one's GL objects go before the new one's are made
        frameBuffer_ = std::make_unique<SceneFrameBuffer>(size);
    }
    return frameBuffer_->IsValid() && frameBuffer_->Bind();
}

QSize SceneCanvas::DeviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)};
}

void SceneCanvas::DoneCurrent()
{
    if (context_)
        context_->doneCurrent();
}

void SceneCanvas::SetProjection(std::optional<Point3> pickPoint)
{
    const QSize size = DeviceSize();
    glViewport(0, 0, size.width(), size.height());
    state_.SetProjection(camera_.Eye(), size.width(), size.height(), pickPoint);
}

// Draws the scene into the frame buffer, reads it into `frame` when asked, copies it into the
// window's back buffer and swaps that to the screen. Nothing while the window is not on the
// screen: it is drawn when it is exposed.
void SceneCanvas::Draw(QImage* frame)
{
    QWindow* window = windowHandle();
    if (!window || !window->isExposed() || !MakeCurrent())
        return;
    SetProjection(std::nullopt);
    renderer_.DrawScene(scene_, settings_);
    if (frame) {
        *frame = frameBuffer_->ToImage();
        frame->setDevicePixelRatio(devicePixelRatioF());
    }
    frameBuffer_->CopyToWindow();
    context_->swapBuffers(window);
}

void SceneCanvas::paintEvent(QPaintEvent*)
{
    Draw(nullptr);
}

void SceneCanvas::RenderNow()
{
    Draw(nullptr);
}

SceneObject* SceneCanvas::Pick(int px, int py)
{
    // Selection draws no pixels: no frame buffer is needed, only a size to project onto.
    if (DeviceSize().isEmpty() || !MakeContextCurrent())
        return nullptr;
    const auto ratio = static_cast<float>(devicePixelRatioF());
    SetProjection(Point3 {px * ratio, py * ratio, 0});
    const int32_t id = renderer_.PickAt(scene_);
    return id != 0 ? scene_.FindById(id) : nullptr;
}

void SceneCanvas::RebuildFont()
{
    if (!MakeContextCurrent())
        return;
    font_.BuildFont(settings_.fontName, settings_.lineFonts != 0, state_.glyphDeviation);
    update();
}

QImage SceneCanvas::GrabFrame()
{
    QImage frame;
    Draw(&frame);
    return frame;
}

} // namespace virlo
