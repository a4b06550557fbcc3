// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, delete and move against the system tools: `cp -a`, `rm -rf` and `mv`.
//
//   bench_fileops [--rounds N] [--work DIR]       as root: two loop-mounted ext4 file systems in DIR
//   bench_fileops [--rounds N] --places A B       two directories on two file systems
//
// (defaults: 5 rounds, an odd number is enforced; DIR /var/tmp, which needs about 3 GB free.)
//
// The fixture, on the first file system A: 20,000 small files in 200 directories with 400 hard
// links among them and set times and modes ("small"), three 200 MB files ("big"), and a 2 GiB
// sparse file with 3 MiB of data ("sparse"). Every round times each side once on each case, the
// tool going first in even rounds and this program in odd ones, each run starting after a sync and
// ending with both file systems flushed (syncfs), so each side pays for writing its data out:
//
//   copy small/big/sparse     A/src -> A, cp -a against CopyTree
//   delete small/big/sparse   rm -rf against DeleteTree of those copies
//   move small/sparse across  A -> B (fresh copies of the source, made untimed), mv against MoveTree
//
// Every result of every round is checked against the fixture: contents, modes, owners, file and
// directory times, allocated blocks, link counts and which names share a file; sources of moves
// and deleted trees must be gone. A difference ends the run with exit status 1. The figures are
// medians over the rounds with the lowest and highest value in brackets, for the wall-clock and
// the processor time (user + system, of the tool's processes or of this one), and the median of
// each round's ratio of this program's time over the tool's, with its range.
#include "CopyMove.h"
#include "Deletion.h"
#include "DeletionPrompt.h"
#include "KeyState.h"
#include "NoProgress.h"
#include "Prompter.h"
#include "ReplacePrompt.h"
#include "ScratchMount.h"
#include "TreeManifest.h"
#include "UniqueFd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace virlo;
using virlo::bench::TreeManifest;
using virlo::test::RunProgram;
using virlo::test::ScratchMount;

namespace {

constexpr int kDirectories = 200;
constexpr int kFilesPerDirectory = 100;
constexpr int kLinkEvery = 50; // every 50th file has a second name
constexpr int kBigFiles = 3;
constexpr off_t kBigFileBytes = off_t(200) << 20;
constexpr off_t kSparseBytes = off_t(2) << 30;
constexpr off_t kSparseRegion = off_t(1) << 20; // three of them
constexpr int kImageAMiB = 4096, kImageBMiB = 1024;
constexpr unsigned long long kNeededBytes = 3000ull << 20;
// Blocks of 512 bytes a copy's allocation may differ from its source's by: the extent tree of a
// large file takes a block or two more or less depending on how it was written.
constexpr blkcnt_t kBlockTolerance = 64;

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

void WriteFile(const std::string& path, off_t offset, size_t size, unsigned seed)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((seed * 31 + i * 7) % 251);
    const UniqueFd fd(::open(path.c_str(), O_CREAT | O_WRONLY, 0644));
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd.get(), data.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n <= 0)
            throw std::runtime_error("cannot write the fixture: " + path);
        done += static_cast<size_t>(n);
    }
}

void SetTime(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 123456789}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void MakeFixture(const std::string& src)
{
    ::mkdir(src.c_str(), 0755);
    const std::string small = src + "/small";
    ::mkdir(small.c_str(), 0755);
    static const mode_t modes[] = {0644, 0600, 0755, 0640}; // none read-only: Delete refuses those
    for (int d = 0; d < kDirectories; ++d) {
        const std::string dir = small + "/d" + std::to_string(d);
        ::mkdir(dir.c_str(), d % 3 == 0 ? 0750 : 0755);
        for (int f = 0; f < kFilesPerDirectory; ++f) {
            const std::string file = dir + "/f" + std::to_string(f) + ".dat";
            WriteFile(file, 0, static_cast<size_t>(100 + (d * 37 + f * 101) % 4000), static_cast<unsigned>(d * 1000 + f));
            if (f % kLinkEvery == 0)
                ::link(file.c_str(), (file + ".link").c_str());
            ::chmod(file.c_str(), modes[f % 4]);
            SetTime(file, 1500000000 + d * 1000 + f);
        }
        SetTime(dir, 1400000000 + d);
    }
    SetTime(small, 1300000000);
    const std::string big = src + "/big";
    ::mkdir(big.c_str(), 0755);
    for (int b = 0; b < kBigFiles; ++b)
        WriteFile(big + "/big" + std::to_string(b) + ".bin", 0, static_cast<size_t>(kBigFileBytes), static_cast<unsigned>(b));
    const std::string sparse = src + "/sparse";
    ::mkdir(sparse.c_str(), 0755);
    const std::string file = sparse + "/sparse.bin";
    for (const off_t at : {off_t(0), kSparseBytes / 2, kSparseBytes - kSparseRegion})
        WriteFile(file, at, static_cast<size_t>(kSparseRegion), static_cast<unsigned>(at >> 20));
    ::sync();
}

// Wall-clock and processor seconds of one run.
struct Time {
    double wall = 0, cpu = 0;
};

double ProcessorSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        struct rusage usage {};
        ::getrusage(who, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        total += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return total;
}

// The two file systems, open for their flushes.
struct Places {
    std::string a, b;
    UniqueFd aFd, bFd;

    void Flush() const
    {
        ::syncfs(aFd.get());
        ::syncfs(bFd.get());
    }
};

Time Measure(const Places& places, const std::function<void()>& work)
{
    ::sync();
    const double cpuBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    places.Flush(); // each side pays for writing out what it wrote
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall, ProcessorSeconds() - cpuBefore};
}

// One line of the report: a tool's and this program's times over the rounds.
struct Case {
    std::string name;
    std::string tool;
    double target; // the ratio this program should stay under
    std::vector<Time> toolTimes, ourTimes;
};

void Timed(Case& c, const Places& places, bool toolFirst, const std::vector<std::string>& toolCommand,
           const std::function<void()>& ours)
{
    const auto tool = [&] {
        if (!RunProgram(toolCommand))
            throw std::runtime_error(toolCommand[0] + " failed");
    };
    if (toolFirst) {
        c.toolTimes.push_back(Measure(places, tool));
        c.ourTimes.push_back(Measure(places, ours));
    } else {
        c.ourTimes.push_back(Measure(places, ours));
        c.toolTimes.push_back(Measure(places, tool));
    }
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void Report(const Case& c)
{
    const auto line = [&](double Time::*field, const char* what) {
        std::vector<double> tool, ours, ratios;
        for (size_t i = 0; i < c.toolTimes.size(); ++i) {
            tool.push_back(c.toolTimes[i].*field);
            ours.push_back(c.ourTimes[i].*field);
            ratios.push_back(c.ourTimes[i].*field / std::max(c.toolTimes[i].*field, 1e-6));
        }
        const Spread t = SpreadOf(tool), o = SpreadOf(ours), r = SpreadOf(ratios);
        std::printf("  %-4s %-6s %7.3f s [%.3f-%.3f]  virlo %7.3f s [%.3f-%.3f]  ratio %5.2f [%.2f-%.2f]\n", what,
                    c.tool.c_str(), t.median, t.low, t.high, o.median, o.low, o.high, r.median, r.low, r.high);
    };
    std::printf("%s (target: ratio of wall times <= %.2f)\n", c.name.c_str(), c.target);
    line(&Time::wall, "wall");
    line(&Time::cpu, "cpu");
}

// Stops the run loudly when `actual` is not a faithful copy of `expected`.
void Check(const std::string& what, const TreeManifest& expected, const std::string& expectedTop,
           const std::string& actualTop)
{
    const std::string differences =
        expected.Differences(expectedTop, TreeManifest::Of(actualTop), actualTop, kBlockTolerance);
    if (differences.empty())
        return;
    throw std::runtime_error("RESULT DIFFERS: " + what + " (" + actualTop + " against " + expectedTop + ")\n"
                             + differences.substr(0, 4000));
}

blkcnt_t BlocksOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_blocks : -1;
}

void CheckGone(const std::string& what, const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    throw std::runtime_error("RESULT DIFFERS: " + what + ": " + path + " is still there");
}

struct Options {
    int rounds = 5;
    std::string work = "/var/tmp";
    std::string placeA, placeB;
};

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--work" && i + 1 < argc) {
            options.work = argv[++i];
        } else if (arg == "--places" && i + 2 < argc) {
            options.placeA = argv[++i];
            options.placeB = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_fileops [--rounds N] [--work DIR | --places A B]\n");
            std::exit(2);
        }
    }
    options.rounds |= 1; // an odd number of rounds has a middle one
    return options;
}

// Makes the fixture on A and runs, checks and reports every round; throws on a wrong result.
void RunRounds(const Options& options, const Places& places)
{
    const std::string src = places.a + "/src";
    MakeFixture(src);
    for (const char* dir : {"/cp", "/virlo", "/mv-tool", "/mv-virlo"})
        ::mkdir((places.a + dir).c_str(), 0755);
    for (const char* dir : {"/tool", "/virlo"})
        ::mkdir((places.b + dir).c_str(), 0755);
    std::map<std::string, TreeManifest> fixture;
    for (const std::string part : {"small", "big", "sparse"})
        fixture[part] = TreeManifest::Of(src + "/" + part);

    SilentPrompter prompter;
    SkipReplace replace;
    ProceedDeletion proceed;
    KeyState keys;
    NoProgress progress;
    CopyMove copyMove(prompter, replace, keys, progress);
    Deletion deletion(prompter, proceed, keys, progress);

    std::printf("fixture: %d small files in %d directories (%zu entries), %d x %lld MB, a %lld GiB sparse file with "
                "%lld MiB of data; A %s, B %s; %d rounds, turns alternating\n",
                kDirectories * kFilesPerDirectory, kDirectories, fixture["small"].Size(), kBigFiles,
                static_cast<long long>(kBigFileBytes >> 20), static_cast<long long>(kSparseBytes >> 30),
                static_cast<long long>(3 * kSparseRegion >> 20), places.a.c_str(), places.b.c_str(), options.rounds);
    std::map<std::string, Case> cases;
    const auto caseOf = [&](const std::string& name, const char* tool, double target) -> Case& {
        auto [it, added] = cases.try_emplace(name, Case{name, tool, target, {}, {}});
        return it->second;
    };
    const std::vector<std::string> parts = {"small", "big", "sparse"}, moved = {"small", "sparse"};
    std::string allocation; // of the last round
    for (int round = 0; round < options.rounds; ++round) {
        const bool toolFirst = round % 2 == 0;
        for (const std::string& part : parts)
            Timed(caseOf("copy " + part, "cp -a", 1.0), places, toolFirst, {"cp", "-a", src + "/" + part, places.a + "/cp/"},
                  [&] { copyMove.CopyTree(places.a + "/virlo", src + "/" + part, copyMove.copySwitch); });
        allocation = "sparse.bin, blocks of 512 bytes allocated: source " + std::to_string(BlocksOf(src + "/sparse/sparse.bin"))
                     + ", cp -a " + std::to_string(BlocksOf(places.a + "/cp/sparse/sparse.bin")) + ", virlo copy "
                     + std::to_string(BlocksOf(places.a + "/virlo/sparse/sparse.bin"));
        for (const std::string& part : parts) {
            Check("cp -a " + part, fixture[part], src + "/" + part, places.a + "/cp/" + part);
            Check("copy " + part, fixture[part], src + "/" + part, places.a + "/virlo/" + part);
        }
        for (const std::string& part : parts)
            Timed(caseOf("delete " + part, "rm -rf", 1.05), places, toolFirst, {"rm", "-rf", places.a + "/cp/" + part},
                  [&] { deletion.DeleteTree(places.a + "/virlo/" + part, true); });
        for (const std::string& part : parts) {
            CheckGone("rm -rf " + part, places.a + "/cp/" + part);
            CheckGone("delete " + part, places.a + "/virlo/" + part);
        }
        for (const std::string& part : moved)
            for (const char* dir : {"/mv-tool/", "/mv-virlo/"})
                RunProgram({"cp", "-a", src + "/" + part, places.a + dir});
        for (const std::string& part : moved)
            Timed(caseOf("move " + part + " across", "mv", part == "small" ? 1.5 : 3.0), places, toolFirst,
                  {"mv", places.a + "/mv-tool/" + part, places.b + "/tool/"},
                  [&] { copyMove.MoveTree(places.b + "/virlo", places.a + "/mv-virlo/" + part, copyMove.moveSwitch); });
        allocation += ", mv " + std::to_string(BlocksOf(places.b + "/tool/sparse/sparse.bin")) + ", virlo move "
                      + std::to_string(BlocksOf(places.b + "/virlo/sparse/sparse.bin"));
        for (const std::string& part : moved) {
            Check("mv " + part, fixture[part], src + "/" + part, places.b + "/tool/" + part);
            Check("move " + part, fixture[part], src + "/" + part, places.b + "/virlo/" + part);
            CheckGone("mv " + part, places.a + "/mv-tool/" + part);
            CheckGone("move " + part, places.a + "/mv-virlo/" + part);
            RunProgram({"rm", "-rf", places.b + "/tool/" + part, places.b + "/virlo/" + part});
        }
        std::printf("round %d of %d done, every result checked\n", round + 1, options.rounds);
    }
    for (const char* name : {"copy small", "copy big", "copy sparse", "delete small", "delete big", "delete sparse",
                             "move small across", "move sparse across"})
        Report(cases.at(name));
    std::printf("%s\n", allocation.c_str());

}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options options = Parse(argc, argv);
    std::unique_ptr<ScratchMount> mountA, mountB;
    Places places;
    const std::string root = options.work + "/virlo-bench-" + std::to_string(::getpid());
    if (!options.placeA.empty()) {
        places.a = options.placeA + "/virlo-bench-" + std::to_string(::getpid());
        places.b = options.placeB + "/virlo-bench-" + std::to_string(::getpid());
    } else if (::geteuid() == 0) {
        struct statvfs fs {};
        if (::statvfs(options.work.c_str(), &fs) != 0 || static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kNeededBytes) {
            std::fprintf(stderr, "%s: needs about 3 GB free\n", options.work.c_str());
            return 1;
        }
        ::setenv("TMPDIR", options.work.c_str(), 1); // the images go there
        ::mkdir(root.c_str(), 0755);
        ::mkdir((root + "/a").c_str(), 0755);
        ::mkdir((root + "/b").c_str(), 0755);
        mountA = std::make_unique<ScratchMount>(ScratchMount::Kind::Ext4, root + "/a", "", kImageAMiB);
        mountB = std::make_unique<ScratchMount>(ScratchMount::Kind::Ext4, root + "/b", "", kImageBMiB);
        if (!mountA->Mounted() || !mountB->Mounted()) {
            std::fprintf(stderr, "cannot mount the two file systems: %s%s\n", mountA->Error().c_str(), mountB->Error().c_str());
            return 1;
        }
        places.a = root + "/a/work";
        places.b = root + "/b/work";
    } else {
        std::fprintf(stderr, "run as root (for two loop-mounted file systems) or give --places A B\n");
        return 2;
    }
    ::mkdir(places.a.c_str(), 0755);
    ::mkdir(places.b.c_str(), 0755);
    places.aFd.reset(::open(places.a.c_str(), O_RDONLY | O_DIRECTORY));
    places.bFd.reset(::open(places.b.c_str(), O_RDONLY | O_DIRECTORY));
    struct stat sa {}, sb {};
    if (::fstat(places.aFd.get(), &sa) != 0 || ::fstat(places.bFd.get(), &sb) != 0 || sa.st_dev == sb.st_dev) {
        std::fprintf(stderr, "%s and %s must be on two file systems\n", places.a.c_str(), places.b.c_str());
        return 2;
    }

    int status = 0;
    try {
        RunRounds(options, places);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    RunProgram({"rm", "-rf", places.a, places.b});
    places.aFd.reset();
    places.bFd.reset();
    mountA.reset();
    mountB.reset();
    ::rmdir((root + "/a").c_str());
    ::rmdir((root + "/b").c_str());
    ::rmdir(root.c_str());
    return status;
}
