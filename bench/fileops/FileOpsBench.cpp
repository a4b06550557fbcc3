// SPDX-License-Identifier: GPL-3.0-or-later
// Copy and delete of a large tree against the system tools: `cp -a` and `rm -rf`.
//
//   bench_fileops [WORK_DIRECTORY [ROUNDS]]      (default /var/tmp and 3; needs about 2.2 GB free)
//
// The fixture holds 20,000 small files in 200 directories and three 200 MB files. Every round
// times one run of the tool and one of this program on each part, taking turns at going first;
// each timed run starts from a synced, warm cache. The figures are medians over the rounds,
// because the disk's write-back and discards make single runs vary widely: the times' medians,
// and the median of each round's ratio of this program's time over the tool's.
#include "CopyMove.h"
#include "Deletion.h"
#include "DeletionPrompt.h"
#include "KeyState.h"
#include "NoProgress.h"
#include "Prompter.h"
#include "ReplacePrompt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace virlo;

namespace {

constexpr int kDirectories = 200;
constexpr int kFilesPerDirectory = 100;
constexpr int kBigFiles = 3;
constexpr size_t kBigFileBytes = 200u << 20;
constexpr unsigned long long kNeededBytes = 2200ull << 20;

// Nothing in the fixture asks a question; these only satisfy the interfaces.
struct SilentPrompter : Prompter {
    Answer Message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
};
struct SkipReplace : ReplacePrompt {
    ReplaceAnswer AskReplace(const std::string&) override { return ReplaceAnswer::Skip; }
};
struct ProceedDeletion : DeletionPrompt {
    DeletionAnswer ConfirmDeletion(const std::string&) override { return DeletionAnswer::Proceed; }
};

void WriteFile(const std::string& path, size_t size, unsigned seed)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((seed * 31 + i * 7) % 251);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data.data() + done, size - done);
        if (n <= 0)
            std::exit(1);
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

void MakeFixture(const std::string& root)
{
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "/small").c_str(), 0755);
    for (int d = 0; d < kDirectories; ++d) {
        const std::string dir = root + "/small/d" + std::to_string(d);
        ::mkdir(dir.c_str(), 0755);
        for (int f = 0; f < kFilesPerDirectory; ++f)
            WriteFile(dir + "/f" + std::to_string(f) + ".dat", 100 + (d * 37 + f * 101) % 4000, d * 1000 + f);
    }
    ::mkdir((root + "/big").c_str(), 0755);
    for (int b = 0; b < kBigFiles; ++b)
        WriteFile(root + "/big/big" + std::to_string(b) + ".bin", kBigFileBytes, b);
}

int Run(const std::string& command)
{
    return std::system(command.c_str());
}

// Wall-clock and processor seconds of one run. The processor time (user + system, of the child
// for the tool, of this process for the program) shows the work each does, apart from the disk
// and from the other processes that share the machine.
struct Time {
    double wall = 0, cpu = 0;
};

double ProcessorSeconds(int who)
{
    struct rusage usage {};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Time Measure(const std::function<void()>& work, int who)
{
    ::sync();
    const double cpuBefore = ProcessorSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall, ProcessorSeconds(who) - cpuBefore};
}

// Times per round for each part of the fixture ("small", "big" and their sum "both").
using Figures = std::map<std::string, std::vector<Time>>;

// Times the tool (a child process) and this program once each, in the order given.
void Timed(bool toolFirst, const std::function<void()>& tool, const std::function<void()>& ours,
           std::vector<Time>& toolTimes, std::vector<Time>& ourTimes)
{
    if (toolFirst) {
        toolTimes.push_back(Measure(tool, RUSAGE_CHILDREN));
        ourTimes.push_back(Measure(ours, RUSAGE_SELF));
    } else {
        ourTimes.push_back(Measure(ours, RUSAGE_SELF));
        toolTimes.push_back(Measure(tool, RUSAGE_CHILDREN));
    }
}

void AddBoth(Figures& figures)
{
    for (size_t i = 0; i < figures["small"].size(); ++i)
        figures["both"].push_back({figures["small"][i].wall + figures["big"][i].wall,
                                   figures["small"][i].cpu + figures["big"][i].cpu});
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of one field over the rounds, and the median of the rounds' ratios virlo/tool (the
// two runs of a round share the machine's state, so their ratio is steadier than either time).
struct Summary {
    double tool, ours, ratio;
};

Summary Summarise(const std::vector<Time>& tool, const std::vector<Time>& ours, double Time::*field)
{
    std::vector<double> toolValues, ourValues, ratios;
    for (size_t i = 0; i < tool.size(); ++i) {
        toolValues.push_back(tool[i].*field);
        ourValues.push_back(ours[i].*field);
        ratios.push_back(ours[i].*field / tool[i].*field);
    }
    return {Median(toolValues), Median(ourValues), Median(ratios)};
}

void Report(const std::string& what, const char* toolName, const std::vector<Time>& tool,
            const std::vector<Time>& ours)
{
    const Summary wall = Summarise(tool, ours, &Time::wall);
    const Summary cpu = Summarise(tool, ours, &Time::cpu);
    std::printf("%-13s wall: %-6s %7.3f s  virlo %7.3f s  ratio %5.3f | cpu: %-6s %6.3f s  virlo %6.3f s  ratio %5.3f |",
                what.c_str(), toolName, wall.tool, wall.ours, wall.ratio, toolName, cpu.tool, cpu.ours, cpu.ratio);
    for (size_t i = 0; i < tool.size(); ++i)
        std::printf(" %.2f/%.2f", tool[i].wall, ours[i].wall); // each round's wall times, tool/virlo
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string work = argc > 1 ? argv[1] : "/var/tmp";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    struct statvfs fs {};
    if (::statvfs(work.c_str(), &fs) != 0 || static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kNeededBytes) {
        std::fprintf(stderr, "%s: needs about 2.2 GB free\n", work.c_str());
        return 1;
    }
    const std::string root = work + "/virlo-bench-" + std::to_string(::getpid());
    const std::string source = root + "/source";
    ::mkdir(root.c_str(), 0755);
    MakeFixture(source);
    ::mkdir((root + "/cp").c_str(), 0755);
    ::mkdir((root + "/virlo").c_str(), 0755);

    SilentPrompter prompter;
    SkipReplace replace;
    ProceedDeletion proceed;
    KeyState keys;
    NoProgress progress;
    CopyMove copyMove(prompter, replace, keys, progress);
    Deletion deletion(prompter, proceed, keys, progress);

    std::printf("fixture: %d small files in %d directories, %d x %zu MB, in %s; %d rounds\n",
                kDirectories * kFilesPerDirectory, kDirectories, kBigFiles, kBigFileBytes >> 20, root.c_str(), rounds);
    Figures copyTool, copyOurs, deleteTool, deleteOurs;
    for (int round = 0; round < rounds; ++round) {
        const bool toolFirst = round % 2 == 0;
        for (const std::string part : {"small", "big"}) {
            const std::string from = source + "/" + part;
            const auto tool = [&] { Run("cp -a " + from + " " + root + "/cp/"); };
            const auto ours = [&] { copyMove.CopyTree(root + "/virlo", from, copyMove.copySwitch); };
            Timed(toolFirst, tool, ours, copyTool[part], copyOurs[part]);
        }
        if (round == 0 && Run("diff -r " + source + " " + root + "/virlo > /dev/null") != 0)
            std::printf("warning: the copy differs from its source\n");
        for (const std::string part : {"small", "big"}) {
            const auto tool = [&] { Run("rm -rf " + root + "/cp/" + part); };
            const auto ours = [&] { deletion.DeleteTree(root + "/virlo/" + part, true); };
            Timed(toolFirst, tool, ours, deleteTool[part], deleteOurs[part]);
        }
    }
    for (Figures* figures : {&copyTool, &copyOurs, &deleteTool, &deleteOurs})
        AddBoth(*figures);
    for (const std::string part : {"small", "big", "both"})
        Report("copy " + part, "cp -a", copyTool[part], copyOurs[part]);
    for (const std::string part : {"small", "big", "both"})
        Report("delete " + part, "rm -rf", deleteTool[part], deleteOurs[part]);

    Run("rm -rf " + root);
    return 0;
}
