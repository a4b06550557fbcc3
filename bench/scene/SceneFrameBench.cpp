// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of large scenes drawn offscreen at 1280 x 1024 with the default settings: a root box,
// one row of directory boxes and as many file drawers with detail lines, all names 12 to 20
// characters, in scenes of 2,001, 20,001 and 100,001 objects, each from three camera positions;
// then the time of one pick. For every scene and position the frame of the pass that leaves out
// what cannot reach a pixel is compared with the frame of the pass that sends everything, pixel
// for pixel. The 2,001-object scene is also timed without names and sending everything, as before.
//
//   QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/bin/bench_scene_frame [FRAMES] [2k] [20k] [100k]
//
// FRAMES (default 11) is made odd; each figure is the median over them with the smallest and
// largest beside it, in wall-clock and in processor milliseconds (the processor time counts the
// renderer's threads too), and the wall-clock time until the last object has been handed to GL:
// the rest of the frame is the rasterizer's threads finishing the picture. The directories are
// made in /dev/shm when it is there.
#include "BenchTree.h"
#include "Clocks.h"
#include "DriveTree.h"
#include "FileFilter.h"
#include "Measurements.h"
#include "OffscreenScene.h"
#include "Pictures.h"
#include "Scene.h"
#include "Settings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace virlo;
using namespace virlo::bench;

namespace {

struct Position {
    const char* name;
    Viewpoint eye;
};
const Position kPositions[] = {
    {"home (2, 5, 40)", {2, 5, 40, 0}},
    {"in front of the drawers (0.5, 1, 7)", {0.5f, 1, 7, 0}},
    {"wide view from above (0, 60, 160)", {0, 60, 160, 0}},
};

// Wall and processor milliseconds of `frames` runs of `run`.
void Time(int frames, const std::function<void()>& run, Measurements& wall, Measurements& cpu)
{
    for (int i = 0; i < frames; ++i) {
        const ClockReading before = ClockReading::Now();
        run();
        const ClockReading after = ClockReading::Now();
        wall.Add((after.wall - before.wall) * 1e3);
        cpu.Add((after.cpu - before.cpu) * 1e3);
    }
}

int LitPixels(const QImage& image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xffffff) != 0;
    return lit;
}

class SceneBench {
public:
    SceneBench(test::OffscreenScene& gl, int boxes, int frames) : gl_(gl), frames_(frames)
    {
        const QString base = QFileInfo::exists("/dev/shm") ? "/dev/shm/virlo-bench-XXXXXX" : QString();
        dir_ = base.isEmpty() ? std::make_unique<QTemporaryDir>() : std::make_unique<QTemporaryDir>(base);
        MakeSceneTree(dir_->path().toStdString(), boxes);
        tree_.ResetToRoot(dir_->path().toStdString());
        scene_.LayOutRows(tree_, settings_, nullptr);
        const SceneObject& root = *scene_.RootObject();
        scene_.BuildFileDrawers(tree_, settings_, FileFilter {}, root.x, root.z, root.width);
    }

    size_t Objects() const { return scene_.Size(); }

    // Times every position with the renderer as it is set, and one pick from home.
    void TimePositions(const char* title)
    {
        std::printf("  %s\n", title);
        std::printf("    %-38s %-26s %-26s %s\n", "", "wall ms: median (min-max)",
                    "CPU ms: median (min-max)", "wall ms until all is sent");
        for (const Position& p : kPositions) {
            gl_.DrawOnly(scene_, settings_, p.eye); // warm-up: lists, caches
            Measurements wall, cpu, sent;
            Time(frames_, [&] {
                const ClockReading start = ClockReading::Now();
                gl_.Send(scene_, settings_, p.eye);
                sent.Add((ClockReading::Now().wall - start.wall) * 1e3);
                gl_.Finish();
            }, wall, cpu);
            std::printf("    %-38s %-26s %-26s %s\n", p.name, wall.Text().c_str(), cpu.Text().c_str(),
                        sent.Text().c_str());
        }
        // On the drawers in front of the root box: the pick passes through the box behind them.
        const Viewpoint home = kPositions[0].eye;
        const SceneObject& root = *scene_.RootObject();
        const QPointF at = gl_.Project(home, 0.5f, 1.0f, root.Front());
        int32_t hit = 0;
        Measurements wall, cpu;
        Time(frames_, [&] { hit = gl_.Pick(scene_, home, static_cast<int>(at.x()), static_cast<int>(at.y())); },
             wall, cpu);
        std::printf("    %-38s %-26s %s  (id %d)\n", "one pick from home", wall.Text(3).c_str(),
                    cpu.Text(3).c_str(), hit);
        std::fflush(stdout);
    }

    // The culled frame against the frame sending everything, from every position. False when a
    // pixel differs.
    bool ComparePictures()
    {
        bool same = true;
        // The first frame a process draws without culling can differ in a few pixels from every
        // later one (11 at home in the 20,001-object scene; not when another frame without culling
        // came first), so the reference is warmed up as the timed frames are.
        gl_.renderer.SetCulling(false);
        gl_.DrawOnly(scene_, settings_, kPositions[2].eye);
        for (const Position& p : kPositions) {
            gl_.renderer.SetCulling(false);
            const QImage full = gl_.Draw(scene_, settings_, p.eye);
            gl_.renderer.SetCulling(true);
            const QImage culled = gl_.Draw(scene_, settings_, p.eye);
            const int differing = DifferingPixels(full, culled);
            same = same && differing == 0;
            std::printf("    %-38s %d pixels differ (of %d lit)\n", p.name, differing, LitPixels(full));
            std::fflush(stdout);
        }
        return same;
    }

private:
    test::OffscreenScene& gl_;
    int frames_;
    std::unique_ptr<QTemporaryDir> dir_;
    DriveTree tree_;
    const Settings settings_ = Settings::Defaults("/nonexistent/");
    Scene scene_;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int frames = 11;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "2k")
            sizes.push_back(1000);
        else if (a == "20k")
            sizes.push_back(10000);
        else if (a == "100k")
            sizes.push_back(50000);
        else
            frames = std::atoi(a.c_str());
    }
    frames = OddRounds(frames);
    if (sizes.empty())
        sizes = {1000, 10000, 50000};

    test::OffscreenScene gl(1280, 1024);
    if (!gl.Valid()) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    const Settings settings = Settings::Defaults("/nonexistent/");
    bool same = true;
    for (int boxes : sizes) {
        SceneBench bench(gl, boxes, frames);
        std::printf("%zu objects (%d boxes, %d drawers), %d frames per position, 1280 x 1024\n",
                    bench.Objects(), boxes, boxes, frames);
        gl.renderer.SetCulling(true);
        if (boxes == 1000) {
            // Without a font the pass draws boxes, drawers and floor only: the picture before names.
            gl.font.DeleteFontLists();
            bench.TimePositions("boxes, drawers and floor, no names, skipping objects outside the view:");
        }
        gl.BuildFont(settings);
        bench.TimePositions("every name and detail line, skipping what cannot reach a pixel:");
        std::printf("  the frame skipping what cannot reach a pixel against the frame sending everything:\n");
        same = bench.ComparePictures() && same;
        if (boxes == 1000) {
            gl.renderer.SetCulling(false);
            bench.TimePositions("every name and detail line, sending every object:");
            gl.renderer.SetCulling(true);
        }
    }
    if (!same) {
        std::printf("THE CULLED FRAME DIFFERS FROM THE FULL ONE\n");
        return 1;
    }
    return 0;
}
