// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of a scene of 1,000 directory boxes in one row and 1,000 file drawers with detail
// lines, all names 12 to 20 characters, at 1280 x 1024 with the default settings, from three
// camera positions; then the time of one pick. Prints the median of each, for the pass that skips
// objects outside the view and for the pass that sends everything, and first without names.
//
//   QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/bin/bench_scene_frame [frames]
#include "DriveTree.h"
#include "FileFilter.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace virlo;

namespace {

// A name of 12 to 20 characters, different for every i.
std::string NameOf(const char* prefix, int i)
{
    std::string name = prefix + std::to_string(100000 + i);
    name.append(static_cast<size_t>(i % 9), 'x');
    return name;
}

double MedianMilliseconds(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;

    QTemporaryDir dir;
    for (int i = 0; i < 1000; ++i) {
        const std::string sub = dir.path().toStdString() + "/" + NameOf("directory", i);
        std::filesystem::create_directory(sub);
        for (int f = 0; f < i % 8; ++f)
            std::ofstream(sub + "/file" + std::to_string(f));
        std::ofstream(dir.path().toStdString() + "/" + NameOf("document", i) + ".txt") << i;
    }
    DriveTree tree;
    tree.ResetToRoot(dir.path().toStdString());
    const Settings settings = Settings::Defaults("/nonexistent/");
    Scene scene;
    scene.LayOutRows(tree, settings, nullptr);
    const SceneObject& root = *scene.RootObject();
    scene.BuildFileDrawers(tree, settings, FileFilter {}, root.x, root.z, root.width);

    test::OffscreenScene gl(1280, 1024);
    if (!gl.Valid()) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    struct Position {
        const char* name;
        Viewpoint eye;
    };
    const Position positions[] = {
        {"home (2, 5, 40)", {2, 5, 40, 0}},
        {"in front of the drawers (0.5, 1, 7)", {0.5f, 1, 7, 0}},
        {"wide view from above (0, 60, 160)", {0, 60, 160, 0}},
    };
    auto measure = [&](const char* title, bool culling) {
        gl.renderer.SetCulling(culling);
        std::printf("%s\n", title);
        for (const Position& p : positions) {
            gl.DrawOnly(scene, settings, p.eye); // warm-up: lists, caches
            const double ms = MedianMilliseconds(
                frames, [&] { gl.DrawOnly(scene, settings, p.eye); });
            std::printf("  %-40s median %7.2f ms per frame\n", p.name, ms);
        }
        // On the drawers in front of the root box: the pick passes through the box behind them.
        const Viewpoint home = positions[0].eye;
        const QPointF at = gl.Project(home, 0.5f, 1.0f, root.Front());
        int32_t hit = 0;
        const double pick = MedianMilliseconds(frames, [&] {
            hit = gl.Pick(scene, home, static_cast<int>(at.x()), static_cast<int>(at.y()));
        });
        std::printf("  %-40s median %7.2f ms per pick (id %d)\n", "one pick from home", pick, hit);
    };
    std::printf("%zu objects, %d frames per position, 1280 x 1024\n", scene.Size(), frames);
    // Without a font the pass draws boxes, drawers and floor only: the picture before names.
    measure("boxes, drawers and floor, no names, skipping objects outside the view:", true);
    gl.BuildFont(settings);
    measure("every name and detail line, skipping what cannot reach a pixel:", true);
    measure("every name and detail line, sending every object:", false);
    return 0;
}
