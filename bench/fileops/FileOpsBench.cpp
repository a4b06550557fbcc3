// SPDX-License-Identifier: GPL-3.0-or-later
// Copy and delete of a large tree against the system tools: `cp -a` and `rm -rf`, one run each.
//
//   bench_fileops [WORK_DIRECTORY]      (default /var/tmp; needs about 2 GB free)
//
// The fixture holds 20,000 small files in 200 directories and three 200 MB files. Each timed run
// starts from a synced, warm cache; the ratio is this program's time over the tool's.
#include "CopyMove.h"
#include "Deletion.h"
#include "KeyState.h"
#include "OperationProgress.h"
#include "Prompter.h"
#include "ReplacePrompt.h"
#include "DeletionPrompt.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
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

double Seconds(const std::function<void()>& work)
{
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, double tool, double ours, const char* toolName)
{
    std::printf("%-22s %-7s %8.3f s   virlo %8.3f s   ratio %.3f\n", what, toolName, tool, ours, ours / tool);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string work = argc > 1 ? argv[1] : "/var/tmp";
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

    std::printf("fixture: %d small files in %d directories, %d x %zu MB, in %s\n", kDirectories * kFilesPerDirectory,
                kDirectories, kBigFiles, kBigFileBytes >> 20, root.c_str());
    double toolTotal = 0, oursTotal = 0;
    for (const char* part : {"small", "big"}) {
        const double tool = Seconds([&] { Run("cp -a " + source + "/" + part + " " + root + "/cp/"); });
        const double ours = Seconds([&] { copyMove.CopyTree(root + "/virlo", source + "/" + part, copyMove.copySwitch); });
        Report((std::string("copy ") + part).c_str(), tool, ours, "cp -a");
        toolTotal += tool;
        oursTotal += ours;
    }
    Report("copy (both)", toolTotal, oursTotal, "cp -a");
    if (Run("diff -r " + source + " " + root + "/virlo > /dev/null") != 0)
        std::printf("warning: the copy differs from its source\n");

    const double tool = Seconds([&] { Run("rm -rf " + root + "/cp"); });
    const double ours = Seconds([&] { deletion.DeleteTree(root + "/virlo", true); });
    Report("delete", tool, ours, "rm -rf");

    Run("rm -rf " + root);
    return 0;
}
