// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryHandle.h"
#include "FileError.h"
#include "HardLinkMap.h"
#include "FileOpsFixtures.h"
#include "FileTransfer.h"
#include "TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Opens the directory without following a symbolic link at the path itself, so every call below
// works on the directory the test made.
DirectoryHandle OpenDir(const std::string& path)
{
    return DirectoryHandle::Open(path, /*followLink=*/false);
}

} // namespace

// A copy or rename onto the same name, or onto another hard link of the same file, must fail with
// EEXIST, because carrying it out would empty or remove the only data both names share.
TEST(FileTransfer, AFileIsNeverCopiedOrMovedOntoItself)
{
    TempDir dir;
    const std::string a = dir.MakeFileWith("a", "precious");
    ::link(a.c_str(), (dir / "hardlink").c_str());
    const DirectoryHandle d = OpenDir(dir.Path());
    // Both values of the replace flag are tried, so even a requested replace must not get past the
    // same-file check.
    for (const bool replace : {false, true}) {
        EXPECT_EQ(CopyEntryAt(d, "a", d, "a", replace, {}).error, EEXIST);
        EXPECT_EQ(CopyEntryAt(d, "a", d, "hardlink", replace, {}).error, EEXIST);
        EXPECT_EQ(RenameEntryAt(d, "a", d, "hardlink", replace).error, EEXIST);
    }
    // Reading both names after the loop shows that no attempt truncated or removed the shared
    // file.
    EXPECT_EQ(ReadAll(a), "precious");
    EXPECT_EQ(ReadAll(dir / "hardlink"), "precious");
}

TEST(FileTransfer, AReplaceExchangesTheWholeFileAtOnce)
{
    TempDir dir;
    const std::string src = dir.MakeFileWith("src", "new contents");
    const std::string dst = dir.MakeFileWith("dst", "old");
    // This descriptor is opened before the copy, so it holds whatever file "dst" named at that
    // moment.
    const int reader = ::open(dst.c_str(), O_RDONLY);

    const DirectoryHandle d = OpenDir(dir.Path());
    // Without the replace flag an existing destination is refused, and with it the copy succeeds.
    EXPECT_EQ(CopyEntryAt(d, "src", d, "dst", false, {}).error, EEXIST);
    EXPECT_EQ(CopyEntryAt(d, "src", d, "dst", true, {}).error, 0);

    EXPECT_EQ(ReadAll(dst), "new contents");
    char old[8] = {};
    // The old descriptor still reads the three bytes of "old", so the copy did not write into the
    // existing file but put a new one under the name.
    EXPECT_EQ(::read(reader, old, sizeof old), 3) << "a reader of the old file still has it whole";
    ::close(reader);
    // Only the two original names remain, so no helper name is left in the directory after the
    // replace.
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"dst", "src"}));
}

// A FIFO is made anew at the destination rather than opened and read; opening a FIFO for reading
// would wait for a writer.
TEST(FileTransfer, SpecialFilesAreRecreatedNotRead)
{
    TempDir dir;
    ::mkfifo((dir / "fifo").c_str(), 0640);
    const DirectoryHandle d = OpenDir(dir.Path());
    EXPECT_EQ(CopyEntryAt(d, "fifo", d, "copy", false, {}).error, 0);
    struct stat st {};
    // lstat is used so that the type of the entry "copy" itself is checked, not that of anything
    // it might point to.
    ASSERT_EQ(::lstat((dir / "copy").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(FileTransfer, DirectoriesAndReadOnlyFiles)
{
    TempDir dir;
    const std::string ro = dir.MakeFile("ro", 1);
    ::chmod(ro.c_str(), 0444);
    const std::string templ = dir.MakeDir("templ");
    ::chmod(templ.c_str(), 0750);

    EXPECT_EQ(RemoveFile(ro), EACCES);
    EXPECT_EQ(RemoveFile(templ), EISDIR);
    EXPECT_EQ(RemoveFile(dir / "missing"), ENOENT);
    const DirectoryHandle d = OpenDir(dir.Path());
    // CopyEntryAt refuses a directory with EISDIR; directories are created through MakeDirectoryAt
    // and then given their attributes by FinishDirectory.
    EXPECT_EQ(CopyEntryAt(d, "templ", d, "x", false, {}).error, EISDIR);
    DirectoryHandle made;
    bool created = false;
    // The created flag is an out parameter: true only when this call made the directory.
    EXPECT_EQ(MakeDirectoryAt(d, "made", made, created), 0);
    EXPECT_TRUE(created);
    // FinishDirectory takes the attributes from the template directory "templ"; the stat below
    // finds its mode 0750 on "made".
    FinishDirectory(made, OpenDir(templ));
    EXPECT_EQ(MakeDirectoryAt(d, "made", made, created), 0) << "an existing directory is used";
    EXPECT_FALSE(created);
    // A name that exists but is not a directory gives EEXIST instead of being used.
    EXPECT_EQ(MakeDirectoryAt(d, "ro", made, created), EEXIST);
    struct stat st {};
    ::stat((dir / "made").c_str(), &st);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type
    // bits from st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

// ClassifyError sorts errno values into DiskFull, InvalidName and AccessDenied; the values listed
// here outside those groups become Other, and 0 becomes None.
TEST(FileError, ErrnoValuesFallIntoTheThreeMessages)
{
    struct Case {
        int error;
        FileError expected;
    };
    const Case cases[] = {
        {ENOSPC, FileError::DiskFull},       {EDQUOT, FileError::DiskFull},     {EFBIG, FileError::DiskFull},
        {ENAMETOOLONG, FileError::InvalidName}, {EILSEQ, FileError::InvalidName}, {EINVAL, FileError::InvalidName},
        {EACCES, FileError::AccessDenied},   {EPERM, FileError::AccessDenied},  {EROFS, FileError::AccessDenied},
        {EEXIST, FileError::Other},          {ENOENT, FileError::Other},        {EBUSY, FileError::Other},
        {0, FileError::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyError(c.error), c.expected) << c.error;
}

TEST(FileTransfer, ANameIsLinkedToTheCopyEvenWhenTheFilesOtherNamesAreGoneAlready)
{
    // A move to another file system removes sources in batches: the second name of a file may be
    // reached after the first was moved and removed, when the link count no longer shows it.
    TempDir dir;
    const std::string a = dir.MakeFileWith("tree/a", "shared");
    ::link(a.c_str(), (dir / "tree/b").c_str());
    dir.MakeDir("dest");
    const DirectoryHandle tree = OpenDir(dir / "tree"), dest = OpenDir(dir / "dest");
    // One HardLinkMap is shared by both copies, so the second copy can find the destination made
    // for the first name of the same file.
    HardLinkMap links;

    ASSERT_EQ(CopyEntryAt(tree, "a", dest, "a", false, {}, &links).error, 0);
    // After this unlink "tree/b" has a link count of one, so only the map can tell that it was
    // shared.
    ASSERT_EQ(::unlink(a.c_str()), 0);
    ASSERT_EQ(CopyEntryAt(tree, "b", dest, "b", false, {}, &links).error, 0);

    struct stat first {}, second {};
    ::stat((dir / "dest/a").c_str(), &first);
    ::stat((dir / "dest/b").c_str(), &second);
    // The same inode and a link count of 2 show that "dest/b" was linked to "dest/a" rather than
    // copied again.
    EXPECT_EQ(first.st_ino, second.st_ino);
    EXPECT_EQ(first.st_nlink, 2u);
}
