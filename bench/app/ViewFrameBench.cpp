// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the real program window: the main frame with its menus, tool bar, status bar and
// the 3D view at 1280 x 1024, showing a root box, 1,000 directory boxes and 1,000 file drawers with
// names and detail lines. A frame is timed from the start of the view's drawing (RenderNow) until
// the X server has received the finished picture (the swap, then a round trip to the server),
// from three camera positions and with the scene emptied (the floor alone: what a frame costs
// whatever it shows). Then the same scene side by side in two bare windows of the same size (menu
// bar, tool bar, status bar): the view's canvas, a native window the frame is swapped into, and the
// way the view drew before, a QOpenGLWidget whose framebuffer object Qt composes into its window
// and swaps; frames taking turns, the two pictures compared pixel by pixel at every position.
// Then the start of the program: time until the first frame, and the resident memory after it,
// with the default settings, with the background music off, and with sound and music off, each in
// a fresh process, taking turns.
//
//   QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 2700x1200x24"
//       build/bin/bench_view_frame [FRAMES]
//
// (The screen is wide enough for the two windows side by side, so that neither covers the other.)
// FRAMES (default 11; also the number of starts of each kind) is made odd; each figure is the
// median with the smallest and largest beside it, in wall-clock and processor milliseconds.
#include "BenchTree.h"
#include "CMainFrame.h"
#include "CVirloDoc.h"
#include "CVirloView.h"
#include "Clocks.h"
#include "DataDirectory.h"
#include "DetachedProcessStarter.h"
#include "KeyState.h"
#include "Measurements.h"
#include "MessageBoxPrompter.h"
#include "Pictures.h"
#include "Profile.h"
#include "ResidentMemory.h"
#include "SceneCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QToolBar>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::bench;

extern char** environ;

namespace {

constexpr int kViewWidth = 1280, kViewHeight = 1024;

Display* XDisplay()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Processes events until `done` holds or `ms` milliseconds passed.
bool WaitFor(int ms, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The program's window as main() builds it, on the document `root`.
class ProgramWindow {
public:
    explicit ProgramWindow(const std::string& root)
        : doc_(root), profile_(Profile::DefaultPath()),
          frame_(profile_, prompter_, starter_, false, DataDirectory() + "VIRLO.HLP")
    {
        view_ = new CVirloView(doc_, profile_, prompter_, keys_, false, [](int) {});
        frame_.SetView(view_);
        frame_.show();
    }

    CMainFrame& Frame() { return frame_; }
    CVirloView& View() { return *view_; }

    // Whether the view shows a frame: its canvas is on the screen with a context.
    bool Shown() { return view_->Canvas()->isVisible() && view_->Canvas()->HasContext(); }

private:
    KeyState keys_;
    CVirloDoc doc_;
    Profile profile_;
    MessageBoxPrompter prompter_;
    DetachedProcessStarter starter_;
    CMainFrame frame_;
    CVirloView* view_;
};

struct Position {
    const char* name;
    float x, y, z, heading;
};
const Position kPositions[] = {
    {"home (2, 5, 40)", 2, 5, 40, 0},
    {"in front of the drawers (0.5, 1, 7)", 0.5f, 1, 7, 0},
    {"wide view from above (0, 60, 160)", 0, 60, 160, 0},
};

void Place(Camera& camera, const Position& p)
{
    camera.x = p.x;
    camera.y = p.y;
    camera.z = p.z;
    camera.heading = p.heading;
}

// The way the view drew before: the same renderer, drawn into the framebuffer object of a
// QOpenGLWidget that Qt then composes into its window with the rest of it and swaps.
class ComposedCanvas : public QOpenGLWidget {
public:
    ComposedCanvas(Scene& scene, const Settings& settings, const Camera& camera)
        : scene_(scene), settings_(settings), camera_(camera)
    {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat(); // a depth buffer, double-buffered
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        setFormat(format);
        setTextureFormat(GL_RGB8); // what the frame is drawn into: no alpha
        connect(this, &QOpenGLWidget::frameSwapped, [this] { ++swaps_; });
    }
    ~ComposedCanvas() override
    {
        makeCurrent();
        font_.DeleteFontLists();
        doneCurrent();
    }
    // Draws a frame and waits until Qt has composed it into the window and swapped: a repaint
    // asked for while a swap is still due draws nothing.
    void RenderNow()
    {
        const int before = swaps_;
        repaint();
        WaitFor(2000, [&] { return swaps_ > before; });
    }
    QImage GrabFrame() { return grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

protected:
    void initializeGL() override
    {
        font_.BuildFont(settings_.fontName, settings_.lineFonts != 0, state_.glyphDeviation);
    }
    void paintGL() override
    {
        const qreal ratio = devicePixelRatioF();
        state_.SetProjection(camera_.Eye(), static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
        renderer_.DrawScene(scene_, settings_);
    }

private:
    Scene& scene_;
    const Settings& settings_;
    const Camera& camera_;
    RenderState state_;
    OutlineFont font_;
    SceneRenderer renderer_ {state_, font_};
    int swaps_ = 0;
};

// A bare main window around `canvas` at the view's size, at `left` on the screen.
class BareWindow {
public:
    BareWindow(QWidget* canvas, int left)
    {
        window_.menuBar()->addMenu("File");
        window_.addToolBar("Tools")->addAction("Home");
        window_.statusBar()->showMessage("Ready");
        canvas->setFixedSize(kViewWidth, kViewHeight);
        window_.setCentralWidget(canvas);
        window_.move(left, 0);
        window_.show();
    }

private:
    QMainWindow window_;
};

// Times one frame of `render` until the X server has the picture; returns its wall milliseconds.
template <class Render>
double TimeOneFrame(Display* display, Render render, Measurements& wall, Measurements& cpu)
{
    const ClockReading before = ClockReading::Now();
    render();
    XSync(display, False);
    const ClockReading after = ClockReading::Now();
    wall.Add((after.wall - before.wall) * 1e3);
    cpu.Add((after.cpu - before.cpu) * 1e3);
    return (after.wall - before.wall) * 1e3;
}

// The view's scene, settings and camera drawn by the native canvas and by the composed one.
int CompareWithComposedFrames(CVirloView& view, Display* display, int frames)
{
    Scene& scene = view.GetScene();
    Camera& camera = view.GetCamera();
    MessageBoxPrompter prompter;
    auto* native = new SceneCanvas(scene, view.GetSettings(), camera, prompter);
    auto* composed = new ComposedCanvas(scene, view.GetSettings(), camera);
    BareWindow nativeWindow(native, 0);
    BareWindow composedWindow(composed, kViewWidth + 60);
    if (!WaitFor(10000, [&] { return native->HasContext() && composed->isValid(); })) {
        std::fprintf(stderr, "the side-by-side windows did not show\n");
        return 1;
    }
    WaitFor(500, [] { return false; }); // let both windows settle
    std::printf("side by side, the same %zu objects in bare windows, view %dx%d, %d frames each taking "
                "turns: the native window and the composed framebuffer object\n",
                scene.Size(), native->width(), native->height(), frames);
    std::printf("  %-38s %-26s %-26s %s\n", "", "native wall ms", "composed wall ms",
                "native / composed wall, per round");
    int failed = 0;
    for (const Position& p : kPositions) {
        Place(camera, p);
        Measurements nativeWall, nativeCpu, composedWall, composedCpu, ratio;
        native->RenderNow(); // warm-up
        composed->RenderNow();
        const auto nativeFrame = [&] { return TimeOneFrame(display, [&] { native->RenderNow(); }, nativeWall, nativeCpu); };
        const auto composedFrame = [&] {
            return TimeOneFrame(display, [&] { composed->RenderNow(); }, composedWall, composedCpu);
        };
        for (int round = 0; round < frames; ++round) {
            double nativeMs = 0, composedMs = 0;
            if (round % 2 == 0) {
                nativeMs = nativeFrame();
                composedMs = composedFrame();
            } else {
                composedMs = composedFrame();
                nativeMs = nativeFrame();
            }
            ratio.Add(nativeMs / composedMs);
        }
        const int differing = DifferingPixels(native->GrabFrame(), composed->GrabFrame());
        failed |= differing != 0;
        std::printf("  %-38s %-26s %-26s %s; pictures differ in %d pixels\n", p.name, nativeWall.Text().c_str(),
                    composedWall.Text().c_str(), ratio.Text().c_str(), differing);
        std::printf("  %-38s %-26s %-26s CPU ms\n", "", nativeCpu.Text().c_str(), composedCpu.Text().c_str());
        std::fflush(stdout);
    }
    return failed;
}

void TimeFrames(CVirloView& view, Display* display, int frames, const char* name)
{
    Measurements wall, cpu;
    view.RenderNow(); // warm-up
    XSync(display, False);
    for (int i = 0; i < frames; ++i)
        TimeOneFrame(display, [&] { view.RenderNow(); }, wall, cpu);
    std::printf("  %-38s %-26s %s\n", name, wall.Text().c_str(), cpu.Text().c_str());
    std::fflush(stdout);
}

int MeasureFrames(int frames)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/tree";
    ::mkdir(root.c_str(), 0755);
    MakeSceneTree(root, 1000);
    const std::string ini = dir.path().toStdString() + "/VIRLO.INI";
    // No background song beside the measurement; every other setting at its default.
    Profile(ini).WriteInt("SOUND", "MUSIC", 0);
    setenv("VIRLO_INI", ini.c_str(), 1);

    ProgramWindow window(root);
    Display* display = XDisplay();
    if (!display || !WaitFor(10000, [&] { return window.Shown(); })) {
        std::fprintf(stderr, "the view did not show\n");
        return 1;
    }
    SceneCanvas& canvas = *window.View().Canvas();
    const QSize wanted(kViewWidth, kViewHeight);
    window.Frame().resize(window.Frame().size() + (wanted - canvas.size()));
    if (!WaitFor(10000, [&] { return canvas.size() == wanted; })) {
        std::fprintf(stderr, "the view is %dx%d, not %dx%d\n", canvas.width(), canvas.height(), kViewWidth,
                     kViewHeight);
        return 1;
    }
    CVirloView& view = window.View();
    Scene& scene = view.GetScene();
    view.Target() = TargetBox::Of(*scene.RootObject());
    view.BuildDrawers();
    WaitFor(500, [] { return false; }); // let the window settle

    std::printf("the program's window, view %dx%d, %zu objects, %d frames each, RenderNow until the "
                "X server has the picture\n",
                canvas.width(), canvas.height(), scene.Size(), frames);
    std::printf("  %-38s %-26s %s\n", "", "wall ms: median (min-max)", "CPU ms: median (min-max)");
    Camera& camera = view.GetCamera();
    for (const Position& p : kPositions) {
        Place(camera, p);
        TimeFrames(view, display, frames, p.name);
    }
    window.Frame().hide();
    const int differ = CompareWithComposedFrames(view, display, frames);
    window.Frame().show();
    WaitFor(500, [] { return false; });
    Place(camera, kPositions[0]);
    scene.RemoveAll();
    TimeFrames(view, display, frames, "empty scene (the floor alone)");
    view.LayOutAgain();
    if (differ)
        std::fprintf(stderr, "the native and the composed pictures differ\n");
    return differ;
}

// In a process of its own: start the program's window with the profile `ini` and report the
// milliseconds until its first frame and the resident memory then.
int StartProbe(const char* ini)
{
    setenv("VIRLO_INI", ini, 1);
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/tree";
    ::mkdir(root.c_str(), 0755);
    MakeSceneTree(root, 10);
    QElapsedTimer timer;
    timer.start();
    ProgramWindow window(root);
    if (!WaitFor(10000, [&] { return window.Shown(); }))
        return 1;
    XSync(XDisplay(), False);
    std::printf("%f %zu\n", timer.nsecsElapsed() / 1e6, ResidentBytes());
    return 0;
}

// Runs this program as a start probe; returns its milliseconds and resident bytes.
bool RunProbe(const std::string& ini, double& ms, double& bytes)
{
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return false;
    self[n] = '\0';
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const char* argv[] = {self, "--start-probe", ini.c_str(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, self, &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char text[128] = {};
    const ssize_t got = started ? ::read(fds[0], text, sizeof text - 1) : 0;
    ::close(fds[0]);
    int status = 0;
    if (started)
        ::waitpid(pid, &status, 0);
    size_t resident = 0;
    if (got <= 0 || std::sscanf(text, "%lf %zu", &ms, &resident) != 2)
        return false;
    bytes = static_cast<double>(resident);
    return true;
}

int MeasureStarts(int starts)
{
    QTemporaryDir dir;
    struct Kind {
        const char* name;
        std::string ini;
        Measurements ms, mib;
    } kinds[3] = {{"default settings (sound on, music once)", dir.path().toStdString() + "/default.ini", {}, {}},
                  {"music off", dir.path().toStdString() + "/nomusic.ini", {}, {}},
                  {"sound and music off", dir.path().toStdString() + "/quiet.ini", {}, {}}};
    Profile(kinds[0].ini).WriteInt("OPTIONS", "HIDDEN", 0); // a profile with nothing of sound in it
    Profile(kinds[1].ini).WriteInt("SOUND", "MUSIC", 0);
    Profile(kinds[2].ini).WriteInt("SOUND", "MUSIC", 0);
    Profile(kinds[2].ini).WriteInt("SOUND", "SOUNDON", 0);
    for (int round = 0; round < starts; ++round)
        for (int k = 0; k < 3; ++k) {
            Kind& kind = kinds[(k + round) % 3];
            double ms = 0, bytes = 0;
            if (!RunProbe(kind.ini, ms, bytes)) {
                std::fprintf(stderr, "a start failed\n");
                return 1;
            }
            kind.ms.Add(ms);
            kind.mib.Add(bytes / (1 << 20));
        }
    std::printf("the program's start until its first frame, %d starts of each kind, taking turns\n", starts);
    std::printf("  %-40s %-26s %s\n", "", "ms: median (min-max)", "resident MiB: median (min-max)");
    for (const Kind& kind : kinds)
        std::printf("  %-40s %-26s %s\n", kind.name, kind.ms.Text(1).c_str(), kind.mib.Text(1).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat format; // as the program sets it
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
    if (argc == 3 && std::string(argv[1]) == "--start-probe") {
        QApplication app(argc, argv);
        return StartProbe(argv[2]);
    }
    QApplication app(argc, argv);
    const int frames = OddRounds(argc > 1 ? std::atoi(argv[1]) : 11);
    const int failed = MeasureFrames(frames);
    return failed ? failed : MeasureStarts(frames);
}
