// SPDX-License-Identifier: GPL-3.0-or-later
// Moving 20,000 small files to the Trash: the Delete command with TRASH on against `gio trash`.
//
//   bench_trash [--rounds N] [--files N] [--work DIR]     (defaults: 5 rounds, 20,000 files, /var/tmp)
//
// The fixture is one directory of small files (100 to 300 bytes each) in DIR, whose home trash is
// DIR/data/Trash ($XDG_DATA_HOME for both sides). Every round makes the fixture afresh (untimed)
// and times each side once, `gio trash` going first in even rounds and this program in odd ones;
// each run starts and ends with the file system flushed (syncfs), so both pay for
// writing their info files out. This program runs the whole Delete command (the selected files of
// a read tree, FILEDEL off, entries leaving the tree) as the view calls it; gio gets every path on
// its command line, in one process.
//
// After each run the source directory must be empty and the trash must hold every file with its
// contents and an info file naming where it was; anything else ends the run with exit status 1.
// The figures are medians over the rounds with the lowest and highest value in brackets, for the
// wall-clock and the processor time (user + system, of gio's process or of this one), and the
// median of each round's ratio of this program's time over gio's, with its range.
#include "Clocks.h"
#include "Deletion.h"
#include "DeletionPrompt.h"
#include "DirectoryEntries.h"
#include "DriveTree.h"
#include "KeyState.h"
#include "Measurements.h"
#include "NoProgress.h"
#include "Prompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "UniqueFd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace virlo;
using virlo::bench::ClockReading;
using virlo::bench::Measurements;
namespace fs = std::filesystem;

namespace {

struct SilentPrompter : Prompter {
    Answer Message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Yes; }
};
struct ProceedDeletion : DeletionPrompt {
    DeletionAnswer ConfirmDeletion(const std::string&) override { return DeletionAnswer::Proceed; }
};

std::string ContentsOf(int i)
{
    return "small file " + std::to_string(i) + "\n" + std::string(100 + i % 200, static_cast<char>('a' + i % 26));
}

std::string Text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeFixture(const std::string& source, int files)
{
    fs::create_directories(source);
    for (int i = 0; i < files; ++i) {
        const std::string text = ContentsOf(i);
        const UniqueFd fd(::open((source + "/f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644));
        if (!fd || ::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot write the fixture");
    }
}

void Flush(const std::string& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ::syncfs(fd.get());
}

// Every file is in the trash with its contents and an info file naming its place; none is left.
std::string Check(const std::string& source, const std::string& trash, int files)
{
    if (!fs::is_empty(source))
        return "files were left in " + source;
    for (int i = 0; i < files; ++i) {
        const std::string name = "f" + std::to_string(i);
        if (Text(trash + "/files/" + name) != ContentsOf(i))
            return "wrong or missing in the trash: " + name;
        const std::string info = Text(trash + "/info/" + name + ".trashinfo");
        if (info.find("[Trash Info]\nPath=" + source + "/" + name + "\nDeletionDate=") != 0)
            return "wrong info file for " + name + ": " + info;
    }
    return {};
}

double TrashWithVirlo(const std::string& source, std::vector<double>& cpu)
{
    DriveTree tree;
    tree.ResetToRoot(source);
    SelectionSet selection;
    selection.SelectRoot(&tree, source);
    for (const FileEntry& entry : tree.Last()->entries)
        selection.Add(entry);
    Settings settings;
    settings.trash = 1;
    settings.fileDel = 0;
    SilentPrompter prompter;
    ProceedDeletion confirm;
    KeyState keys;
    NoProgress progress;
    Deletion deletion(prompter, confirm, keys, progress);
    Flush(source);
    const ClockReading start = ClockReading::Now();
    const DeleteOutcome outcome = deletion.DeleteSelection(selection, tree, nullptr, settings);
    Flush(source);
    const ClockReading end = ClockReading::Now();
    if (!outcome.succeeded)
        throw std::runtime_error("the Delete command failed");
    cpu.push_back(end.cpu - start.cpu);
    return end.wall - start.wall;
}

double TrashWithGio(const std::string& source, int files, std::vector<double>& cpu)
{
    std::vector<std::string> arguments = {"gio", "trash"};
    for (int i = 0; i < files; ++i)
        arguments.push_back(source + "/f" + std::to_string(i));
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Flush(source);
    const ClockReading start = ClockReading::Now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp("gio", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Flush(source);
    const ClockReading end = ClockReading::Now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("gio trash failed");
    cpu.push_back(end.childrenCpu - start.childrenCpu);
    return end.wall - start.wall;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5, files = 20000;
    std::string work = "/var/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (option == "--files")
            files = std::atoi(argv[i + 1]);
        else if (option == "--work")
            work = argv[i + 1];
    }
    rounds = bench::OddRounds(rounds);
    char pattern[] = "bench-trash-XXXXXX";
    const std::string base = fs::path(work) / pattern;
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = name.data();
    const std::string source = root + "/selected", trash = root + "/data/Trash";
    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); // gio as a script would run it: no desktop session

    Measurements gioWall, gioCpu, ourWall, ourCpu, wallRatio, cpuRatio;
    int status = 0;
    try {
        for (int round = 0; round < rounds; ++round) {
            double wall[2] = {}, cpu[2] = {};
            for (int turn = 0; turn < 2; ++turn) {
                const bool ours = (turn == 0) == (round % 2 == 1);
                fs::remove_all(root + "/data");
                MakeFixture(source, files);
                std::vector<double> cpuTaken;
                const double taken = ours ? TrashWithVirlo(source, cpuTaken) : TrashWithGio(source, files, cpuTaken);
                if (const std::string fault = Check(source, trash, files); !fault.empty())
                    throw std::runtime_error((ours ? "VIRLO: " : "gio: ") + fault);
                wall[ours] = taken;
                cpu[ours] = cpuTaken.front();
            }
            gioWall.Add(wall[0]);
            gioCpu.Add(cpu[0]);
            ourWall.Add(wall[1]);
            ourCpu.Add(cpu[1]);
            wallRatio.Add(wall[1] / wall[0]);
            cpuRatio.Add(cpu[1] / cpu[0]);
        }
        std::printf("%d small files to the Trash, %d rounds (median (min-max))\n", files, rounds);
        std::printf("  gio trash  wall %s s   cpu %s s\n", gioWall.Text(3).c_str(), gioCpu.Text(3).c_str());
        std::printf("  VIRLO      wall %s s   cpu %s s\n", ourWall.Text(3).c_str(), ourCpu.Text(3).c_str());
        std::printf("  VIRLO / gio: wall %s   cpu %s\n", wallRatio.Text(2).c_str(), cpuRatio.Text(2).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_trash: %s\n", e.what());
        status = 1;
    }
    fs::remove_all(root);
    return status;
}
