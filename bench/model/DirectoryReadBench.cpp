// SPDX-License-Identifier: GPL-3.0-or-later
// Reads large directories with DirectoryNode::Read and, in the same run, lists them with find
// doing the same file-system work (every entry examined, and one level below it), then prints
// both sides' wall and processor times and their ratios.
//
//   bench_directory_read [ROUNDS] [--dir WORK_DIRECTORY] [--keep] [nested] [flat100k] [flat1m]
//
// ROUNDS (default 5) is made odd. The fixtures, made in WORK_DIRECTORY (default /var/tmp) and kept
// there with --keep:
//   nested    10,000 files and 1,000 subdirectories of 10 files each (11,000 entries)
//   flat100k  100,000 files in one directory
//   flat1m    1,000,000 files in one directory
// Names are of the kinds people keep (3 to 40 bytes, mixed case, some UTF-8), made in an order
// unrelated to the sorted one. Every round runs both sides once, taking turns at going first, from
// a warm inode cache (one unmeasured run of each first). After every round the entries find
// printed are compared with the node's: the same names, kinds and sizes, and for each subdirectory
// the counts and bytes of its summary; a difference ends the benchmark.
#include "BenchFixtures.h"
#include "Clocks.h"
#include "DirectoryNode.h"
#include "Measurements.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace virlo;
using namespace virlo::bench;

extern char** environ;

namespace {

// What find printed about one entry of the read directory, with the entries one level below it.
struct FoundEntry {
    char type = '?';
    uint64_t size = 0;
    int files = 0, subdirs = 0; // below a directory
    uint64_t fileBytes = 0;
};

// Runs find over `root` with its output in memory; returns the output.
std::string RunFind(const std::string& root)
{
    const int out = ::memfd_create("find-output", MFD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    const char* argv[] = {"find", root.c_str(), "-mindepth", "1", "-maxdepth", "2", "-printf",
                          "%d %y %s %P\\n", nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        std::fprintf(stderr, "cannot start find\n");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "find failed\n");
        std::exit(1);
    }
    std::string text(static_cast<size_t>(::lseek(out, 0, SEEK_END)), '\0');
    (void)::pread(out, text.data(), text.size(), 0);
    ::close(out);
    return text;
}

std::map<std::string, FoundEntry, std::less<>> ParseFind(const std::string& text)
{
    std::map<std::string, FoundEntry, std::less<>> found;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        const size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1), s3 = line.find(' ', s2 + 1);
        const int depth = std::atoi(std::string(line.substr(0, s1)).c_str());
        const char type = line[s1 + 1];
        const uint64_t size = std::strtoull(std::string(line.substr(s2 + 1, s3 - s2 - 1)).c_str(), nullptr, 10);
        const std::string_view path = line.substr(s3 + 1);
        if (depth == 1) {
            FoundEntry& e = found[std::string(path)];
            e.type = type;
            e.size = size;
        } else {
            FoundEntry& parent = found[std::string(path.substr(0, path.find('/')))];
            if (type == 'd') {
                ++parent.subdirs;
            } else {
                ++parent.files;
                parent.fileBytes += size;
            }
        }
    }
    return found;
}

// Whether the node holds exactly what find printed; says what differs first.
bool SameEntries(const DirectoryNode& node, const std::map<std::string, FoundEntry, std::less<>>& found)
{
    size_t count = 0;
    for (const FileEntry& e : node.entries) {
        ++count;
        const auto it = found.find(e.Name());
        if (it == found.end()) {
            std::fprintf(stderr, "find did not list %s\n", std::string(e.Name()).c_str());
            return false;
        }
        const FoundEntry& f = it->second;
        const bool directory = f.type == 'd';
        // The directory's own summary counts ".." as a file of size 0.
        const bool same = e.HasDirectoryBit() == directory && (directory || e.Size() == f.size)
                          && (!directory
                              || (e.SubdirFileCount() == f.files + 1 && e.SubdirSubdirCount() == f.subdirs
                                  && e.SubdirFileBytes() == f.fileBytes));
        if (!same) {
            std::fprintf(stderr, "%s differs\n", std::string(e.Name()).c_str());
            return false;
        }
    }
    if (count != found.size()) {
        std::fprintf(stderr, "find listed %zu entries, Read %zu\n", found.size(), count);
        return false;
    }
    return true;
}

struct Fixture {
    std::string name, path, description;
};

void MakeNested(const std::string& root)
{
    for (uint32_t i = 0; i < 10000; ++i)
        BenchFixtures::MakeFile(root + "/" + BenchFixtures::MixedName(i), i % 5000);
    for (uint32_t d = 0; d < 1000; ++d) {
        const std::string sub = root + "/" + BenchFixtures::MixedName(100000 + d) + ".d";
        BenchFixtures::MakeDirectory(sub);
        for (int f = 0; f < 10; ++f)
            BenchFixtures::MakeFile(sub + "/f" + std::to_string(f), static_cast<size_t>(f * 100));
    }
}

void MakeFlat(const std::string& root, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        BenchFixtures::MakeFile(root + "/" + BenchFixtures::MixedName(i));
}

void Measure(const Fixture& fixture, int rounds)
{
    DirectoryNode node;
    auto read = [&] { node.Read(fixture.path, 0, DotEntries::Omit); };
    read();
    (void)RunFind(fixture.path);
    Measurements readWall, readCpu, findWall, findCpu, wallRatio, cpuRatio;
    for (int round = 0; round < rounds; ++round) {
        std::string output;
        double rw = 0, rc = 0, fw = 0, fc = 0;
        auto timeRead = [&] {
            const ClockReading before = ClockReading::Now();
            read();
            const ClockReading after = ClockReading::Now();
            rw = after.wall - before.wall;
            rc = after.cpu - before.cpu;
        };
        auto timeFind = [&] {
            const ClockReading before = ClockReading::Now();
            output = RunFind(fixture.path);
            const ClockReading after = ClockReading::Now();
            fw = after.wall - before.wall;
            fc = after.childrenCpu - before.childrenCpu;
        };
        if (round % 2 == 0) {
            timeRead();
            timeFind();
        } else {
            timeFind();
            timeRead();
        }
        if (!SameEntries(node, ParseFind(output))) {
            std::fprintf(stderr, "%s: Read and find saw different entries\n", fixture.name.c_str());
            std::exit(1);
        }
        readWall.Add(rw * 1e3);
        readCpu.Add(rc * 1e3);
        findWall.Add(fw * 1e3);
        findCpu.Add(fc * 1e3);
        wallRatio.Add(rw / fw);
        cpuRatio.Add(rc / fc);
    }
    std::printf("%s: %s; %d rounds, entries checked against find's after each\n",
                fixture.name.c_str(), fixture.description.c_str(), rounds);
    std::printf("  %-22s %-30s %s\n", "", "wall ms: median (min-max)", "CPU ms: median (min-max)");
    std::printf("  %-22s %-30s %s\n", "DirectoryNode::Read", readWall.Text(1).c_str(), readCpu.Text(1).c_str());
    std::printf("  %-22s %-30s %s\n", "find -maxdepth 2", findWall.Text(1).c_str(), findCpu.Text(1).c_str());
    std::printf("  %-22s %-30s %s\n", "ratio Read / find", wallRatio.Text(3).c_str(), cpuRatio.Text(3).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const BenchFixtures::Arguments arguments = BenchFixtures::Arguments::Parse(argc, argv, 5);
    const int rounds = OddRounds(arguments.rounds);
    std::vector<std::string> wanted = arguments.names;
    if (wanted.empty())
        wanted = {"nested", "flat100k", "flat1m"};

    BenchFixtures fixtures(arguments.work, arguments.keep);
    for (const std::string& name : wanted) {
        Fixture f;
        f.name = name;
        if (name == "nested") {
            f.path = fixtures.Directory(name, MakeNested);
            f.description = "10,000 files and 1,000 subdirectories of 10 files";
        } else if (name == "flat100k") {
            f.path = fixtures.Directory(name, [](const std::string& root) { MakeFlat(root, 100000); });
            f.description = "100,000 files in one directory";
        } else if (name == "flat1m") {
            f.path = fixtures.Directory(name, [](const std::string& root) { MakeFlat(root, 1000000); });
            f.description = "1,000,000 files in one directory";
        } else {
            std::fprintf(stderr, "unknown fixture %s\n", name.c_str());
            return 2;
        }
        Measure(f, rounds);
    }
    return 0;
}
