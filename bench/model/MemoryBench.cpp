// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the model and the scene: bytes per file entry of a directory of 100,000
// files, for names of 8, 16, 24 and 40 bytes, and bytes per directory box of a scene laid out from
// a directory of 20,000 subdirectories.
//
//   bench_memory [ROUNDS] [--dir WORK_DIRECTORY] [--keep]
//
// Each figure is measured in a child process of its own (so one measurement's freed memory cannot
// hide in the next one's), as the growth of its resident set while it reads the directory (or lays
// out the scene), after glibc has given back what it holds free; the child first does the same work
// on a small directory, so code and library pages are already counted. ROUNDS (default 3, made
// odd) children per figure; the median and the spread are printed.
#include "BenchFixtures.h"
#include "DriveTree.h"
#include "Measurements.h"
#include "ResidentMemory.h"
#include "Scene.h"
#include "Settings.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::bench;

namespace {

constexpr uint32_t kFiles = 100000;
constexpr uint32_t kDirectories = 20000;

// Runs `measure` in a child process; it returns bytes per item, passed back through a pipe.
double InChild(const std::function<double()>& measure)
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const double value = measure();
        (void)::write(fds[1], &value, sizeof value);
        ::_exit(0);
    }
    ::close(fds[1]);
    double value = 0;
    if (::read(fds[0], &value, sizeof value) != sizeof value) {
        std::fprintf(stderr, "a measuring child failed\n");
        std::exit(1);
    }
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return value;
}

// The resident growth from `work`, per item, after `warmUp` ran and with freed memory given back.
double GrowthPer(size_t items, const std::function<void()>& warmUp, const std::function<void()>& work)
{
    warmUp();
    ::malloc_trim(0);
    const size_t before = ResidentBytes();
    work();
    ::malloc_trim(0);
    return static_cast<double>(ResidentBytes() - before) / static_cast<double>(items);
}

} // namespace

int main(int argc, char** argv)
{
    const BenchFixtures::Arguments arguments = BenchFixtures::Arguments::Parse(argc, argv, 3);
    const int rounds = OddRounds(arguments.rounds);
    BenchFixtures fixtures(arguments.work, arguments.keep);
    const std::string small = fixtures.Directory("memory-small", [](const std::string& root) {
        for (uint32_t i = 0; i < 100; ++i)
            BenchFixtures::MakeFile(root + "/" + BenchFixtures::NameOfLength(i, 40));
        for (uint32_t i = 0; i < 100; ++i)
            BenchFixtures::MakeDirectory(root + "/" + BenchFixtures::MixedName(i) + ".d");
    });

    std::printf("resident bytes per file entry, directory of %u files (median (min-max) of %d children)\n",
                kFiles, rounds);
    for (size_t length : {8, 16, 24, 40}) {
        const std::string dir = fixtures.Directory("memory-names" + std::to_string(length),
                                                   [length](const std::string& root) {
                                                       for (uint32_t i = 0; i < kFiles; ++i)
                                                           BenchFixtures::MakeFile(root + "/" + BenchFixtures::NameOfLength(i, length));
                                                   });
        Measurements perEntry;
        for (int r = 0; r < rounds; ++r)
            perEntry.Add(InChild([&] {
                DirectoryNode warm, node;
                return GrowthPer(
                    kFiles, [&] { warm.Read(small, 0, DotEntries::Omit); },
                    [&] { node.Read(dir, 0, DotEntries::Omit); });
            }));
        std::printf("  names of %2zu bytes   %s B\n", length, perEntry.Text(1).c_str());
    }

    const std::string boxes = fixtures.Directory("memory-boxes", [](const std::string& root) {
        for (uint32_t i = 0; i < kDirectories; ++i)
            BenchFixtures::MakeDirectory(root + "/" + BenchFixtures::MixedName(i) + ".d");
    });
    Measurements perBox;
    for (int r = 0; r < rounds; ++r)
        perBox.Add(InChild([&] {
            const Settings settings = Settings::Defaults("/nonexistent/");
            DriveTree warmTree, tree;
            Scene warmScene, scene;
            tree.ResetToRoot(boxes);
            return GrowthPer(
                kDirectories,
                [&] {
                    warmTree.ResetToRoot(small);
                    warmScene.LayOutRows(warmTree, settings, nullptr);
                },
                [&] { scene.LayOutRows(tree, settings, nullptr); });
        }));
    std::printf("resident bytes per directory box, scene of %u boxes: %s B\n", kDirectories,
                perBox.Text(1).c_str());
    return 0;
}
