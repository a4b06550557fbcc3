// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a large directory with DirectoryNode::Read and, in the same run, lists it with find doing the
// same stat work (the entries and one level below), then prints both times and their ratio.
#include "DirectoryNode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void MakeFixture(const fs::path& root)
{
    fs::create_directories(root);
    for (int i = 0; i < 10000; ++i)
        std::ofstream(root / ("file" + std::to_string(i) + ".txt")) << i;
    for (int d = 0; d < 1000; ++d) {
        const fs::path sub = root / ("dir" + std::to_string(d));
        fs::create_directory(sub);
        for (int f = 0; f < 10; ++f)
            std::ofstream(sub / ("f" + std::to_string(f))) << f;
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double MedianMilliseconds(int runs, F&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const fs::path root = fs::temp_directory_path() / "virlo-bench-read";
    fs::remove_all(root);
    MakeFixture(root);

    // One unmeasured pass of each warms the inode cache for both.
    virlo::DirectoryNode node;
    node.Read(root.string(), 0, virlo::DotEntries::Omit);
    const std::string find = "find " + root.string() + " -mindepth 1 -maxdepth 2 -printf '%s %T@ %m\\n' > /dev/null";
    if (std::system(find.c_str()) != 0)
        std::fprintf(stderr, "find failed\n");

    const double readMs = MedianMilliseconds(runs, [&] { node.Read(root.string(), 0, virlo::DotEntries::Omit); });
    const double findMs = MedianMilliseconds(runs, [&] { (void)std::system(find.c_str()); });

    std::printf("fixture: %d entries, %d subdirectories (10 files each)\n", node.entryCount, node.subdirCount);
    std::printf("DirectoryNode::Read  median %8.2f ms over %d runs\n", readMs, runs);
    std::printf("find -maxdepth 2     median %8.2f ms over %d runs\n", findMs, runs);
    std::printf("ratio Read / find    %8.3f\n", readMs / findMs);
    std::printf("FileEntry: %zu bytes (name inline up to 15 bytes; longer names add their heap block)\n",
                sizeof(virlo::FileEntry));
    fs::remove_all(root);
    return 0;
}
