// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the real program window: the main frame with its menus, tool bar, status bar and
// the 3D view at 1280 x 1024, showing a root box, 1,000 directory boxes and 1,000 file drawers with
// names and detail lines. A frame is timed from the start of the view's drawing (RenderNow) until
// the X server has received the finished picture (the swap, then a round trip to the server),
// from three camera positions and with the scene emptied (the floor alone: what a frame costs
// whatever it shows). Then the start of the program: time until the first frame, and the resident
// memory after it, with the default settings, with the background music off, and with sound and
// music off, each in a fresh process, taking turns.
//
//   QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/bin/bench_view_frame [FRAMES]
//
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
#include "Profile.h"
#include "ResidentMemory.h"
#include "SceneCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QTemporaryDir>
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
    bool Shown() { return view_->Canvas()->isVisible() && view_->Canvas()->isValid(); }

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

void TimeFrames(CVirloView& view, Display* display, int frames, const char* name)
{
    Measurements wall, cpu;
    view.RenderNow(); // warm-up
    XSync(display, False);
    for (int i = 0; i < frames; ++i) {
        const ClockReading before = ClockReading::Now();
        view.RenderNow();
        XSync(display, False); // the swap's picture has reached the server
        const ClockReading after = ClockReading::Now();
        wall.Add((after.wall - before.wall) * 1e3);
        cpu.Add((after.cpu - before.cpu) * 1e3);
    }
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
        camera.x = p.x;
        camera.y = p.y;
        camera.z = p.z;
        camera.heading = p.heading;
        TimeFrames(view, display, frames, p.name);
    }
    camera.x = 2;
    camera.y = 5;
    camera.z = 40;
    camera.heading = 0;
    scene.RemoveAll();
    TimeFrames(view, display, frames, "empty scene (the floor alone)");
    view.LayOutAgain();
    return 0;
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
