// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchMount.h"
#include "TempDir.h"
#include "WorkTally.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
namespace fs = std::filesystem;

namespace {

// Counts without a report callback, so AddAll can only return false on its own; the EXPECT checks
// it returns true.
WorkTally::Totals Count(WorkTally::Purpose purpose, const std::vector<std::string>& paths,
                        std::optional<dev_t> destinationDevice = std::nullopt)
{
    WorkTally tally(purpose, destinationDevice, {});
    EXPECT_TRUE(tally.AddAll(paths));
    return tally.Result();
}

// Gives the device of a path; /proc's is used below as one that differs from the temporary
// directory.
dev_t DeviceOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_dev;
}

} // namespace

TEST(WorkTally, CountsFilesAndTheBytesACopyWillWrite)
{
    test::TempDir dir;
    // Files with real data: MakeFile's sizes are holes, which a copy does not write.
    dir.MakeFileWith("tree/a", std::string(1000, 'a'));
    dir.MakeFileWith("tree/sub/b", std::string(3000, 'b'));
    dir.MakeFile("tree/sub/deeper/c", 0);
    dir.MakeFileWith("loose", std::string(500, 'l'));
    // Counted as one file, not by the size of what it names.
    ASSERT_EQ(::symlink("/etc/passwd", (dir / "tree/link").c_str()), 0); // a link, not what it names
    ASSERT_EQ(::mkfifo((dir / "tree/fifo").c_str(), 0600), 0);
    // A sparse file of 64 MB with 4 KB of data: a copy writes its data only.
    const int fd = ::open((dir / "tree/sparse").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, std::string(4096, 'x').data(), 4096, 0), 4096);
    ASSERT_EQ(::ftruncate(fd, 64 << 20), 0);
    ::close(fd);

    const WorkTally::Totals copy = Count(WorkTally::Purpose::Copy, {dir / "tree", dir / "loose"});
    // Directories themselves are not counted.
    EXPECT_EQ(copy.files, 7u); // a, b, c, link, fifo, sparse, loose
    // 1000 + 3000 + 0 + 500 = 4500 data bytes, plus the sparse file's 4096; the link and the fifo
    // add none.
    EXPECT_EQ(copy.bytes, 4500u + 4096u) << "the holes are not counted";

    // A trailing slash on the tree gives the same count; deletion writes nothing, so bytes stay 0.
    const WorkTally::Totals deletion = Count(WorkTally::Purpose::Delete, {dir / "tree/", dir / "loose"});
    EXPECT_EQ(deletion.files, 7u);
    EXPECT_EQ(deletion.bytes, 0u);
    // A missing path adds nothing and does not make AddAll fail.
    EXPECT_EQ(Count(WorkTally::Purpose::Copy, {dir / "gone"}).files, 0u);
}

TEST(WorkTally, AMoveOnOneFileSystemIsRenamesAndAStopEndsTheWalk)
{
    test::TempDir dir;
    dir.MakeFileWith("tree/a", std::string(1000, 'a'));
    dir.MakeFileWith("tree/b", std::string(1000, 'b'));
    dir.MakeFileWith("file", "0123456789");
    // The destination is on the same device, so the move is renames.
    const WorkTally::Totals move = Count(WorkTally::Purpose::Move, {dir / "tree", dir / "file"}, DeviceOf(dir.Path()));
    EXPECT_EQ(move.files, 1u) << "the directory goes in one rename, the file counts once";
    EXPECT_EQ(move.bytes, 0u);
    const WorkTally::Totals across = Count(WorkTally::Purpose::Move, {dir / "tree", dir / "file"}, DeviceOf("/proc"));
    // Across devices the tree is walked: a, b and file make 3, with 1000 + 1000 + 10 = 2010 bytes.
    EXPECT_EQ(across.files, 3u);
    EXPECT_EQ(across.bytes, 2010u);

    for (int i = 0; i < 600; ++i)
        dir.MakeFile("many/f" + std::to_string(i));
    int reports = 0;
    // The callback gets the totals each 256 files; returning false asks the walk to stop.
    WorkTally stopped(WorkTally::Purpose::Delete, std::nullopt, [&](const WorkTally::Totals& so) {
        ++reports;
        EXPECT_EQ(so.files % 256, 0u);
        return false;
    });
    // Stopped at the first report, so "file" is never reached and the count is exactly 256.
    EXPECT_FALSE(stopped.AddAll({dir / "many", dir / "file"}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(stopped.Result().files, 256u);
}

TEST(WorkTally, ADeleteOrMoveLeavesAnotherFileSystemMountedInsideUncounted)
{
    if (!test::IsRoot())
        GTEST_SKIP() << "mounting needs root";
    test::TempDir dir;
    dir.MakeFile("tree/a", 100);
    dir.MakeDir("tree/mnt");
    test::ScratchMount mount(test::ScratchMount::Kind::Tmpfs, dir / "tree/mnt");
    ASSERT_TRUE(mount.Mounted()) << mount.Error();
    dir.MakeFile("tree/mnt/inside", 100);
    // Deletion counts only tree/a, skipping the tmpfs mounted at tree/mnt and its file.
    EXPECT_EQ(Count(WorkTally::Purpose::Delete, {dir / "tree"}).files, 1u);
    // A move across devices leaves the inner mount out too.
    EXPECT_EQ(Count(WorkTally::Purpose::Move, {dir / "tree"}, DeviceOf("/proc")).files, 1u);
    EXPECT_EQ(Count(WorkTally::Purpose::Copy, {dir / "tree"}).files, 2u) << "a copy copies what it finds";
}
