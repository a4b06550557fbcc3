// SPDX-License-Identifier: GPL-3.0-or-later
// The start's profile reading: Settings::Load (every key of OPTIONS, SIZES, COLORS and SOUND) from
// a 2 MB and a 20 MB VIRLO.INI, alternated in one run, against one plain parse of the same file
// (the least any reader must do: one pass). Prints medians of wall and CPU time with their spread,
// and the ratios: Load / parse near 1 means one pass, 20 MB / 2 MB near 10 means linear.
//   bench_profile_read [ROUNDS]   (odd; default 7)
#include "Profile.h"
#include "ProfileText.h"
#include "Settings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Times {
    std::vector<double> wall, cpu; // milliseconds
};

double CpuMilliseconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename F>
void Measure(Times& times, F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuMilliseconds();
    work();
    times.cpu.push_back(CpuMilliseconds() - cpu);
    times.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Junk sections first, the real keys at the very end: every key is looked up past all of it.
void MakeProfile(const fs::path& path, size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    size_t written = 0;
    for (int section = 0; written < bytes; ++section) {
        std::string block = "[JUNK" + std::to_string(section) + "]\n";
        for (int k = 0; k < 100; ++k)
            block += "KEY" + std::to_string(k) + "=a value that nobody will ever read again\n";
        out << block;
        written += block.size();
    }
    out << "[OPTIONS]\nFONTNAME=\"Courier New\"\n[SIZES]\nMOVEMENT=25\n";
    out.close();
    // As an old profile would be: long unchanged.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24));
}

void Print(const char* what, const Times& t)
{
    const Spread wall = SpreadOf(t.wall), cpu = SpreadOf(t.cpu);
    std::printf("%-24s wall %8.1f ms (%.1f..%.1f)   cpu %8.1f ms (%.1f..%.1f)\n", what, wall.median, wall.low,
                wall.high, cpu.median, cpu.low, cpu.high);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    rounds |= 1;
    const fs::path dir = fs::temp_directory_path() / "virlo-bench-profile";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const size_t sizes[] = {2u << 20, 20u << 20};
    Times load[2], parse[2];
    for (int i = 0; i < 2; ++i)
        MakeProfile(dir / ("p" + std::to_string(i) + ".ini"), sizes[i]);

    bool right = true;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const std::string path = dir / ("p" + std::to_string(i) + ".ini");
            Measure(load[i], [&] {
                const virlo::Profile profile(path);
                virlo::Settings settings;
                settings.Load(profile, "/data/", false);
                right = right && settings.fontName == "Courier New" && settings.movement == 2.5f;
            });
            Measure(parse[i], [&] {
                std::ifstream in(path, std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                const virlo::ProfileText text(bytes.str());
                right = right && text.Value("OPTIONS", "FONTNAME") == "Courier New";
            });
        }
    }
    std::printf("%d rounds, alternated; results %s\n", rounds, right ? "right" : "WRONG");
    Print("Settings::Load 2 MB", load[0]);
    Print("one parse 2 MB", parse[0]);
    Print("Settings::Load 20 MB", load[1]);
    Print("one parse 20 MB", parse[1]);
    const double l2 = SpreadOf(load[0].wall).median, l20 = SpreadOf(load[1].wall).median;
    std::printf("ratio Load / one parse, 20 MB   %6.2f\n", l20 / SpreadOf(parse[1].wall).median);
    std::printf("ratio Load 20 MB / Load 2 MB    %6.2f (10 is linear)\n", l20 / l2);
    fs::remove_all(dir);
    return right ? 0 : 1;
}
