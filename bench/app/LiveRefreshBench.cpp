// SPDX-License-Identifier: GPL-3.0-or-later
// The live refresh under a burst: the program's view shows a directory with its drawers out while
// another program (`cp -a`) copies 20,000 small files into it. Each round counts the refreshes the
// burst caused and times how long after cp's end the scene showed every file (a drawer for each),
// with the view's own settings at their defaults (music and sound off). Between rounds the
// directory is emptied again (untimed) and the view settles.
//
//   QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/bin/bench_live_refresh [ROUNDS] [FILES]
//
// ROUNDS (default 5, made odd) and FILES (default 20,000). Figures are medians with the smallest
// and largest beside them: the burst's length, the delay after it, the refreshes, and the delay's
// ratio to the one-second aim.
#include "BenchTree.h"
#include "CVirloDoc.h"
#include "CVirloView.h"
#include "KeyState.h"
#include "LiveRefresh.h"
#include "Measurements.h"
#include "MessageBoxPrompter.h"
#include "Profile.h"
#include "SceneObject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

using namespace virlo;
using namespace virlo::bench;
namespace fs = std::filesystem;

extern char** environ;

namespace {

bool WaitFor(int ms, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

size_t DrawerCount(CVirloView& view)
{
    size_t drawers = 0;
    for (const auto& o : view.GetScene().Objects())
        drawers += o.kind == FileDrawer || o.kind == DetailedFileDrawer;
    return drawers;
}

pid_t Spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = OddRounds(argc > 1 ? std::atoi(argv[1]) : 5);
    const int files = argc > 2 ? std::atoi(argv[2]) : 20000;
    QTemporaryDir dir;
    // The burst goes into the root directory, whose drawers are out.
    const std::string root = dir.path().toStdString() + "/tree",
                      source = dir.path().toStdString() + "/source";
    fs::create_directories(root + "/other");
    std::ofstream(root + "/a.txt") << "a";
    std::ofstream(root + "/b.txt") << "b";
    fs::create_directories(source);
    for (int i = 0; i < files; ++i)
        std::ofstream(source + "/burst" + std::to_string(i)) << "small file " << i << "\n";
    const std::string ini = dir.path().toStdString() + "/VIRLO.INI";
    Profile(ini).WriteInt("SOUND", "MUSIC", 0);
    Profile(ini).WriteInt("SOUND", "SOUNDON", 0);

    CVirloDoc doc(root);
    Profile profile(ini);
    MessageBoxPrompter prompter;
    KeyState keys;
    CVirloView view(doc, profile, prompter, keys, false, [](int) {});
    view.resize(1024, 768);
    view.show();
    if (!WaitFor(10000, [&] { return view.isVisible() && view.GetScene().RootObject(); })) {
        std::fprintf(stderr, "the view did not show\n");
        return 1;
    }
    view.Target() = TargetBox::Of(*view.GetScene().RootObject());
    view.BuildDrawers();

    Measurements burst, delay, refreshes, ratio;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().starts_with("burst"))
                fs::remove(entry.path());
        if (!WaitFor(20000, [&] { return DrawerCount(view) == 2; })) {
            std::fprintf(stderr, "the emptied directory did not show (%zu drawers)\n", DrawerCount(view));
            return 1;
        }
        WaitFor(2500, [] { return false; }); // the pacer's rest: the next burst starts afresh
        const int before = view.Refresher().RefreshCount();
        QElapsedTimer clock;
        clock.start();
        const pid_t cp = Spawn({"cp", "-a", source + "/.", root + "/"});
        int status = 0;
        WaitFor(120000, [&] { return ::waitpid(cp, &status, WNOHANG) == cp; });
        const qint64 burstEnd = clock.elapsed();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }
        if (!WaitFor(60000, [&] { return DrawerCount(view) == static_cast<size_t>(files) + 2; })) {
            std::fprintf(stderr, "the scene never showed every file (%zu drawers)\n", DrawerCount(view));
            return 1;
        }
        const qint64 shown = clock.elapsed();
        WaitFor(1000, [] { return false; }); // a refresh still due would count too
        burst.Add(static_cast<double>(burstEnd));
        delay.Add(static_cast<double>(shown - burstEnd));
        refreshes.Add(view.Refresher().RefreshCount() - before);
        ratio.Add(static_cast<double>(shown - burstEnd) / 1000.0);
    }
    std::printf("%d files copied by cp -a into the directory on show, %d rounds (median (min-max))\n", files,
                rounds);
    std::printf("  burst (cp) ms          %s\n", burst.Text(0).c_str());
    std::printf("  scene correct after ms %s\n", delay.Text(0).c_str());
    std::printf("  refreshes              %s\n", refreshes.Text(0).c_str());
    std::printf("  delay / 1 s aim        %s\n", ratio.Text(2).c_str());
    return 0;
}
