// SPDX-License-Identifier: GPL-3.0-or-later
// What a copy or move keeps besides the bytes: holes of sparse files, hard links inside a tree,
// directory modes and times, extended attributes; and a move across file systems killed between
// its batches, which must leave every file in one place or both.
#include "CopyMove.h"
#include "FileOpsDoubles.h"
#include "FileOpsFixtures.h"
#include "KeyState.h"
#include "NoProgress.h"
#include "ScratchMount.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Skips the test unless the effective user is root; the macro's `if` must stand as a statement of
// its own.
#define REQUIRE_ROOT()                                                                                                 \
    if (::geteuid() != 0)                                                                                              \
    GTEST_SKIP() << "needs root, as the tests have in CI"

// lstat does not follow links; the result goes unchecked, so a missing path yields a zeroed
// struct.
struct stat StatOf(const std::string& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// Writes `data` at `offset`, leaving whatever lies between unwritten.
void WriteAt(const std::string& path, off_t offset, const std::string& data)
{
    // No O_TRUNC: repeated calls write into the same file, and writing past its end leaves the gap
    // as a hole.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, data.data(), data.size(), offset), static_cast<ssize_t>(data.size()));
    ::close(fd);
}

// Sets access and modification time alike; AT_SYMLINK_NOFOLLOW makes a link keep its own times.
void SetTimes(const std::string& path, time_t seconds, long nanoseconds)
{
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The members are built in declaration order, so ops is built after the prompters, key state and
// progress it is given.
struct TreeFidelityTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    ScriptedReplacePrompt replace;
    KeyState keys;
    NoProgress progress;
    CopyMove ops{prompter, replace, keys, progress};

    // A second file system for moves, mounted in the temporary directory.
    std::unique_ptr<ScratchMount> Other(ScratchMount::Kind kind = ScratchMount::Kind::Tmpfs)
    {
        dir.MakeDir("other");
        // The mount lives under the temporary directory, so the unique_ptr must be released before
        // dir goes.
        auto mount = std::make_unique<ScratchMount>(kind, dir / "other", "", 256);
        // A failed mount is reported, but the mount is still returned to the test.
        EXPECT_TRUE(mount->Mounted()) << mount->Error();
        return mount;
    }
};

} // namespace

TEST_F(TreeFidelityTest, SparseFilesKeepTheirHolesWhenCopiedAndMoved)
{
    REQUIRE_ROOT();
    const std::string sparse = dir / "tree/sparse";
    dir.MakeDir("tree");
    // Three 64 KB runs at 0, 20 MB and 40 MB, so about 192 KB, or 384 blocks of 512 bytes, are
    // allocated.
    WriteAt(sparse, 0, Pattern(64 << 10, 1));
    WriteAt(sparse, 20 << 20, Pattern(64 << 10, 2));
    WriteAt(sparse, 40 << 20, Pattern(64 << 10, 3));
    // Truncating to 64 MB extends the file with a trailing hole; the 2048-block bound is 1 MB
    // allocated.
    ASSERT_EQ(::truncate(sparse.c_str(), 64 << 20), 0); // and a hole at the end
    const std::string allHole = dir.MakeFile("tree/all-hole", 10 << 20);
    const std::string contents = ReadAll(sparse);
    const blkcnt_t blocks = StatOf(sparse).st_blocks;
    ASSERT_LT(blocks, 2048) << "the source is sparse";
    const auto other = Other();

    dir.MakeDir("copy");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "copy"));
    // Moving the same tree to the tmpfs crosses file systems, so it is copied and then removed
    // rather than renamed.
    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "tree"), other->Path()));

    for (const std::string& result : {dir / "copy/tree", *other / "tree"}) {
        EXPECT_EQ(ReadAll(result + "/sparse"), contents);
        // Allowed slack is 64 blocks, i.e. 32 KB allocated, either way.
        EXPECT_NEAR(static_cast<double>(StatOf(result + "/sparse").st_blocks), static_cast<double>(blocks), 64)
            << result << ": allocated within a few blocks of the source";
        EXPECT_EQ(StatOf(result + "/all-hole").st_size, 10 << 20);
        // At most 8 blocks (4 KB) may be allocated for 10 MB of hole.
        EXPECT_LE(StatOf(result + "/all-hole").st_blocks, 8);
    }
    EXPECT_FALSE(Exists(dir / "tree"));
}

TEST_F(TreeFidelityTest, HardLinksInsideATreeStayOneFile)
{
    REQUIRE_ROOT();
    const std::string a = dir.MakeFileWith("tree/a", "shared");
    ::link(a.c_str(), (dir / "tree/b").c_str());
    dir.MakeDir("tree/sub");
    ::link(a.c_str(), (dir / "tree/sub/c").c_str());
    dir.MakeFileWith("tree/d", "shared"); // same contents, another file
    const std::string e = dir.MakeFileWith("outside/e", "linked from outside");
    ::link(e.c_str(), (dir / "tree/e").c_str());
    const auto other = Other();

    dir.MakeDir("copy");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "copy"));
    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "tree"), other->Path()));

    for (const std::string& result : {dir / "copy/tree", *other / "tree"}) {
        const struct stat first = StatOf(result + "/a");
        // Three names inside the tree give three links in the result, as one file with a shared
        // inode.
        EXPECT_EQ(first.st_nlink, 3u) << result;
        EXPECT_EQ(StatOf(result + "/b").st_ino, first.st_ino) << result;
        EXPECT_EQ(StatOf(result + "/sub/c").st_ino, first.st_ino) << result;
        EXPECT_NE(StatOf(result + "/d").st_ino, first.st_ino) << result;
        EXPECT_EQ(StatOf(result + "/e").st_nlink, 1u) << result << ": its other name is outside the tree";
        EXPECT_EQ(ReadAll(result + "/sub/c"), "shared");
    }
    // The move removed tree/e, so outside/e drops from two links to one and keeps its contents.
    EXPECT_EQ(StatOf(e).st_nlink, 1u) << "the moved name is gone, the outside one stays";
    EXPECT_EQ(ReadAll(e), "linked from outside");
}

TEST_F(TreeFidelityTest, DirectoryModesAndTimesSurviveCopyAndMove)
{
    REQUIRE_ROOT();
    dir.MakeFileWith("tree/sub/f", "f");
    ::chmod((dir / "tree/sub").c_str(), 0705);
    ::chmod((dir / "tree").c_str(), 0750);
    SetTimes(dir / "tree/sub/f", 1000000000, 5);
    SetTimes(dir / "tree/sub", 1100000000, 123456789);
    // Times are set last and innermost first; adding an entry updates a directory's mtime, so a
    // copy must restore them after writing the entries.
    SetTimes(dir / "tree", 1200000000, 42);
    // The expected modes and times are taken from the source before the move removes it.
    const struct stat tree = StatOf(dir / "tree"), sub = StatOf(dir / "tree/sub");
    const auto other = Other();

    dir.MakeDir("copy");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "copy"));
    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "tree"), other->Path()));

    for (const std::string& result : {dir / "copy/tree", *other / "tree"}) {
        for (const auto& [path, source] : {std::pair{result, tree}, std::pair{result + "/sub", sub}}) {
            const struct stat st = StatOf(path);
            EXPECT_EQ(st.st_mode & 07777, source.st_mode & 07777) << path;
            EXPECT_EQ(st.st_mtim.tv_sec, source.st_mtim.tv_sec) << path;
            // Nanoseconds are compared too, e.g. 123456789 for sub.
            EXPECT_EQ(st.st_mtim.tv_nsec, source.st_mtim.tv_nsec) << path;
        }
        EXPECT_EQ(StatOf(result + "/sub/f").st_mtim.tv_sec, 1000000000);
    }
}

TEST_F(TreeFidelityTest, ExtendedAttributesSurviveWhereTheFileSystemHasThem)
{
    REQUIRE_ROOT();
    const std::string file = dir.MakeFileWith("tree/f", "f");
    const std::string value = "a value of the user's";
    if (::setxattr(file.c_str(), "user.virlo.test", value.data(), value.size(), 0) != 0
        || ::setxattr((dir / "tree").c_str(), "user.virlo.dir", "d", 1, 0) != 0)
        GTEST_SKIP() << "the temporary directory's file system has no user attributes";
    // A file system without extended attributes takes the copy without them, and without a fuss.
    const auto noAttributes = Other(ScratchMount::Kind::Ramfs);

    dir.MakeDir("copy");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "copy"));
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), noAttributes->Path()));

    // Zeroed, so std::string(read) stops after the value, which getxattr does not terminate.
    char read[64] = {};
    EXPECT_EQ(::getxattr((dir / "copy/tree/f").c_str(), "user.virlo.test", read, sizeof read),
              static_cast<ssize_t>(value.size()));
    EXPECT_EQ(std::string(read), value);
    // The directory's attribute is one byte long.
    EXPECT_EQ(::getxattr((dir / "copy/tree").c_str(), "user.virlo.dir", read, sizeof read), 1);
    EXPECT_EQ(ReadAll(*noAttributes / "tree/f"), "f");
    // Losing the attributes on ramfs shows no prompt.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TreeFidelityTest, AMoveKilledBetweenBatchesLeavesEveryFileInOnePlaceOrBoth)
{
    REQUIRE_ROOT();
    // 50 × 100 = 5000 files.
    constexpr int kDirectories = 50, kFilesPerDirectory = 100; // several batches
    const auto fileName = [](int d, int f) { return "tree/d" + std::to_string(d) + "/f" + std::to_string(f); };
    // Each kill point counts start notifications; the 700th, 2300th or 4100th file to start kills
    // the child, and -1 never does.
    for (const int killAt : {700, 2300, 4100, -1}) { // the n-th file to start; -1: no kill
        TempDir d;
        d.MakeDir("source");
        d.MakeDir("target");
        ScratchMount source(ScratchMount::Kind::Tmpfs, d / "source");
        // tmpfs to ext4 is a move across file systems, so files are copied and their sources
        // removed afterwards.
        ScratchMount target(ScratchMount::Kind::Ext4, d / "target");
        ASSERT_TRUE(source.Mounted() && target.Mounted()) << source.Error() << target.Error();
        for (int i = 0; i < kDirectories; ++i) {
            std::filesystem::create_directories(source / ("tree/d" + std::to_string(i)));
            for (int f = 0; f < kFilesPerDirectory; ++f)
                std::ofstream(source / fileName(i, f)) << Pattern(100 + f, static_cast<char>(i));
        }

        // The move runs in a child process so that SIGKILL ends it without ending the test.
        const int code = RunInChild([&] {
            RecordingProgress killer;
            int started = 0;
            // Counting starts in the progress callback: the kill comes as the killAt-th file
            // begins.
            killer.onStart = [&](const std::string&) {
                if (++started == killAt)
                    ::raise(SIGKILL);
            };
            CopyMove child(prompter, replace, keys, killer);
            return child.MoveSelection(Directory(source / "tree"), target.Path()) ? 0 : 1;
        });

        // A child killed by a signal is reported as -1; an uninterrupted move exits with 0.
        EXPECT_EQ(code, killAt < 0 ? 0 : -1);
        int inBoth = 0, inTarget = 0;
        for (int i = 0; i < kDirectories; ++i)
            for (int f = 0; f < kFilesPerDirectory; ++f) {
                const std::string expected = Pattern(100 + f, static_cast<char>(i));
                const bool there = Exists(target / fileName(i, f)), here = Exists(source / fileName(i, f));
                ASSERT_TRUE(there || here) << fileName(i, f) << " is in neither place after a kill at " << killAt;
                if (there) {
                    // A file present in the target always has its complete contents, never a
                    // partial copy under its final name.
                    ASSERT_EQ(ReadAll(target / fileName(i, f)), expected) << "a copy is complete or absent";
                }
                if (here) {
                    ASSERT_EQ(ReadAll(source / fileName(i, f)), expected);
                }
                inBoth += there && here;
                // Counts files whose source is already gone: moved entirely.
                inTarget += there && !here;
            }
        if (killAt < 0) {
            EXPECT_EQ(inTarget, kDirectories * kFilesPerDirectory);
            EXPECT_FALSE(Exists(source / "tree"));
        } else {
            // The kill came as the killAt-th file started, so fewer than killAt copies finished,
            // and only those sources can have been removed.
            EXPECT_LT(inTarget, killAt) << "only sources of files copied before the kill are gone";
        }
    }
}
