// SPDX-License-Identifier: GPL-3.0-or-later
// Find File's search against find(1) doing the same walk:
//
//   bench_search [WORK_DIRECTORY [ROUNDS]]      (default /var/tmp and 7 rounds)
//
// The fixture holds 200,000 files in 20,000 leaf directories (20 x 20 x 50 below the root, ten
// files each); one file in 50 is a ".log" (half of them ".LOG"), and as many hidden ".log" files
// that neither side may list. Each round collects every match of "*.log" with the limit above
// their number, through the background search the dialog uses, and runs
// `find TREE -iname '*.log' -not -path '*/.*'`, the two taking turns at going first; both lists
// are checked against the fixture's. Printed: medians and ranges of wall and processor time over
// the rounds, and the median of the rounds' ratios (ours over find's).
//
// Then the dialog's side: "*.*" lists every visible file (196,000) through the search form, polled
// every 50 ms as the dialog polls it. Printed: the time until the sorted list is complete and the
// longest a single poll held the window's thread.
#include "BackgroundSearch.h"
#include "SearchForFileForm.h"
#include "TextCompare.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace virlo;

extern char** environ;

namespace {

constexpr int kTop = 20, kMiddle = 20, kLeaves = 50, kFilesPerLeaf = 10;

// Makes the tree and returns the paths of the files both sides must list, sorted.
std::vector<std::string> MakeFixture(const std::string& root)
{
    std::vector<std::string> expected;
    ::mkdir(root.c_str(), 0755);
    int file = 0;
    for (int a = 0; a < kTop; ++a) {
        const std::string top = root + "/top" + std::to_string(a);
        ::mkdir(top.c_str(), 0755);
        for (int b = 0; b < kMiddle; ++b) {
            const std::string middle = top + "/mid" + std::to_string(b);
            ::mkdir(middle.c_str(), 0755);
            for (int c = 0; c < kLeaves; ++c) {
                const std::string leaf = middle + "/leaf" + std::to_string(c);
                ::mkdir(leaf.c_str(), 0755);
                for (int k = 0; k < kFilesPerLeaf; ++k, ++file) {
                    std::string name = "file" + std::to_string(file);
                    if (file % 50 == 0)
                        name += file % 100 == 0 ? ".LOG" : ".log";
                    else if (file % 50 == 25)
                        name = ".hidden" + std::to_string(file) + ".log";
                    else
                        name += ".txt";
                    const std::string path = leaf + "/" + name;
                    ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
                    if (file % 50 == 0)
                        expected.push_back(path);
                }
            }
        }
    }
    std::sort(expected.begin(), expected.end());
    return expected;
}

std::vector<std::string> SearchWithVirlo(const std::string& root)
{
    BackgroundSearch search(root, SearchOptions {FilePattern("*.log"), 1 << 30, true, false, false});
    search.Wait();
    return search.TakeMatches();
}

// find's output, read from a pipe (no shell in between).
std::vector<std::string> SearchWithFind(const std::string& root)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const char* argv[] = {"find", root.c_str(), "-iname", "*.log", "-not", "-path", "*/.*", nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "find", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

double CpuSeconds(int who)
{
    rusage usage {};
    ::getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Run {
    double wall = 0, cpu = 0;
};

// Times one search; its list, sorted, must be the fixture's.
Run Timed(const std::function<std::vector<std::string>()>& search, int who,
          const std::vector<std::string>& expected, const char* name)
{
    const double cpu = CpuSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> found = search();
    const Run run {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                   CpuSeconds(who) - cpu};
    std::sort(found.begin(), found.end());
    if (found != expected) {
        std::fprintf(stderr, "%s listed %zu paths, expected %zu\n", name, found.size(), expected.size());
        std::exit(1);
    }
    return run;
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void Report(const char* what, const std::vector<Run>& find, const std::vector<Run>& virlo, double Run::*field)
{
    std::vector<double> f, v, ratios;
    for (size_t i = 0; i < find.size(); ++i) {
        f.push_back(find[i].*field * 1000);
        v.push_back(virlo[i].*field * 1000);
        ratios.push_back(virlo[i].*field / find[i].*field);
    }
    const Spread sf = SpreadOf(f), sv = SpreadOf(v), sr = SpreadOf(ratios);
    std::printf("%-5s find %7.1f ms (%.1f-%.1f)   virlo %7.1f ms (%.1f-%.1f)   ratio %.3f (%.3f-%.3f)\n", what,
                sf.median, sf.low, sf.high, sv.median, sv.low, sv.high, sr.median, sr.low, sr.high);
}

// The dialog's polling of a search that lists every file: how long until the list is complete,
// and the longest single poll (the time the window could not answer).
void ReportPolling(const std::string& root, size_t files)
{
    SearchForFileForm form(root, false, false);
    form.limitText = std::to_string(1 << 30);
    const auto start = std::chrono::steady_clock::now();
    form.Search();
    double longest = 0;
    int polls = 0;
    while (form.IsSearching()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto before = std::chrono::steady_clock::now();
        form.Poll();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        ++polls;
    }
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto before = [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; };
    if (form.Results().size() != files || !std::is_sorted(form.Results().begin(), form.Results().end(), before)) {
        std::fprintf(stderr, "the form listed %zu paths, expected %zu\n", form.Results().size(), files);
        std::exit(1);
    }
    std::printf("dialog: *.* listed %zu paths sorted in %.0f ms over %d polls; longest poll %.1f ms\n",
                form.Results().size(), total, polls, longest);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string work = argc > 1 ? argv[1] : "/var/tmp";
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    rounds |= 1; // an odd number, so the median is one of the rounds
    const std::string root = work + "/virlo-search-bench-" + std::to_string(::getpid());
    const std::vector<std::string> expected = MakeFixture(root);
    std::printf("fixture: %d files in %d leaf directories, %zu matches of *.log, in %s; %d rounds\n",
                kTop * kMiddle * kLeaves * kFilesPerLeaf, kTop * kMiddle * kLeaves, expected.size(), root.c_str(),
                rounds);

    const auto virlo = [&] { return SearchWithVirlo(root); };
    const auto find = [&] { return SearchWithFind(root); };
    // One unmeasured run of each warms the caches for both.
    Timed(virlo, RUSAGE_SELF, expected, "virlo");
    Timed(find, RUSAGE_CHILDREN, expected, "find");
    std::vector<Run> findRuns, virloRuns;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            findRuns.push_back(Timed(find, RUSAGE_CHILDREN, expected, "find"));
            virloRuns.push_back(Timed(virlo, RUSAGE_SELF, expected, "virlo"));
        } else {
            virloRuns.push_back(Timed(virlo, RUSAGE_SELF, expected, "virlo"));
            findRuns.push_back(Timed(find, RUSAGE_CHILDREN, expected, "find"));
        }
    }
    Report("wall", findRuns, virloRuns, &Run::wall);
    Report("cpu", findRuns, virloRuns, &Run::cpu);
    const int files = kTop * kMiddle * kLeaves * kFilesPerLeaf;
    ReportPolling(root, files - files / 50); // one file in 50 is hidden
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
