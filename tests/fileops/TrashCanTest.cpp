// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileOpsFixtures.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TrashCan.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Reads the info file the trash keeps for a trashed entry, found by the entry's name in files/
// with ".trashinfo" appended.
std::string InfoOf(const std::string& trash, const std::string& name)
{
    return FileText(trash + "/info/" + name + ".trashinfo");
}

// Trashes `path` as the deletion does: the file it looked at, and for a directory the disk space
// its check counted (here `du`'s count). A path with nothing there is asked for all the same.
int Trash(TrashCan& can, const std::string& path)
{
    // The lstat result goes unchecked, so for a path with nothing there the zeroed struct is what
    // FileId::Of and the directory test see; no disk usage is looked up then.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    // Only a directory carries a size; plain files, links and missing paths pass 0.
    uint64_t diskUsage = 0;
    if (S_ISDIR(st.st_mode))
        diskUsage = std::stoull(OutputOf("du -s -B1 '" + path + "'"));
    std::string name;
    // OpenParentOf fills `name` with the last component, which MoveToTrash then looks up inside
    // the parent handle.
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(path, name);
    // Returns 0 on success or an errno value; these tests see ENOENT, ESTALE and ENOTSUP.
    return can.MoveToTrash(parent, name, FileId::Of(st), diskUsage);
}

// The date must be the info file's last line: seconds precision, no fraction or zone, and a
// newline right at the end.
const std::regex kDate(R"(DeletionDate=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\n$)");

} // namespace

TEST(TrashCan, TheHomeTrashTakesFilesAndTreesWithTheirInfoAndDirectorySizes)
{
    TempDir dir;
    const std::string trash = dir / "data/Trash"; // made with its parents when first needed
    // A name with a space, a percent sign and two high bytes, to check that Path= is
    // percent-encoded byte by byte.
    const std::string odd = std::string("a b%\xC3\xA9\xFF");
    dir.MakeFileWith("docs/" + odd, "x");
    dir.MakeFileWith("docs/note", "first");
    dir.MakeFileWith("other/note", "second");
    dir.MakeFileWith("tree/sub/data", std::string(10000, 'd'));
    {
        // The scope matters: ending it destroys the TrashCan, which is when directorysizes is
        // written.
        TrashCan can(trash);
        ASSERT_EQ(Trash(can, dir / ("docs/" + odd)), 0);
        ASSERT_EQ(Trash(can, dir / "docs/note"), 0);
        ASSERT_EQ(Trash(can, dir / "other/note"), 0);
        ASSERT_EQ(Trash(can, dir / "tree"), 0);
        // A path with nothing there is refused with ENOENT rather than ignored.
        EXPECT_EQ(Trash(can, dir / "gone"), ENOENT);
        EXPECT_FALSE(Exists(trash + "/directorysizes")) << "written once, when the operation ends";
    }
    EXPECT_FALSE(Exists(dir / "docs/note"));
    EXPECT_EQ(FileText(trash + "/files/note"), "first");
    // Both notes are called "note" in files/; the second becomes note.2, and its info file is
    // note.2.trashinfo.
    EXPECT_EQ(FileText(trash + "/files/note.2"), "second") << "a name taken gets a number";
    EXPECT_EQ(FileText(trash + "/files/tree/sub/data"), std::string(10000, 'd'));

    const std::string info = InfoOf(trash, odd);
    // In the home trash Path= is absolute; the space becomes %20, the percent sign %25 and each
    // high byte its own %XX.
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + dir.Path() + "/docs/a%20b%25%C3%A9%FF\nDeletionDate=")) << info;
    EXPECT_TRUE(std::regex_search(info, kDate)) << info;
    EXPECT_TRUE(InfoOf(trash, "note.2").starts_with("[Trash Info]\nPath=" + dir.Path() + "/other/note\n"));
    struct stat infoStat {};
    // The info file's modification time, in whole seconds, is the second field of the tree's
    // directorysizes line.
    ASSERT_EQ(::stat((trash + "/info/tree.trashinfo").c_str(), &infoStat), 0);
    const std::string usage = OutputOf("du -s -B1 '" + trash + "/files/tree'");
    // One line per trashed directory: "<bytes> <info mtime> <name>\n", e.g. "12288 1700000000
    // tree"; du of the trashed copy matches the size measured before the move, as it stayed on one
    // file system.
    EXPECT_EQ(FileText(trash + "/directorysizes"),
              usage.substr(0, usage.find('\t')) + " " + std::to_string(infoStat.st_mtim.tv_sec) + " tree\n");

    // A later tree is added; lines of trees no longer there go.
    dir.MakeFile("second/x");
    // Taking the tree out of files/ acts as a restore, so the next TrashCan must drop its stale
    // line while adding the new one.
    std::filesystem::rename(trash + "/files/tree", dir / "restored");
    {
        TrashCan can(trash);
        ASSERT_EQ(Trash(can, dir / "second"), 0);
    }
    const std::string sizes = FileText(trash + "/directorysizes");
    EXPECT_EQ(sizes.find(" tree\n"), std::string::npos) << sizes;
    EXPECT_NE(sizes.find(" second\n"), std::string::npos) << sizes;
}

TEST(TrashCan, OnlyTheEntryExpectedIsMoved)
{
    TempDir dir;
    dir.MakeFileWith("judged", "checked");
    dir.MakeFileWith("other", "never checked");
    // The identity is taken while "judged" is still the checked file, as the deletion would have
    // judged it.
    struct stat judged {};
    ASSERT_EQ(::lstat((dir / "judged").c_str(), &judged), 0);
    std::filesystem::rename(dir / "judged", dir / "judged-kept");
    std::filesystem::rename(dir / "other", dir / "judged"); // another file under the name judged
    std::string name;
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(dir / "judged", name);
    {
        TrashCan can(dir / "Trash");
        // The name now leads to a different file, so the identity check fails with ESTALE and that
        // file stays where it is.
        EXPECT_EQ(can.MoveToTrash(parent, name, FileId::Of(judged), 0), ESTALE);
        EXPECT_EQ(FileText(dir / "judged"), "never checked");
        std::filesystem::rename(dir / "judged-kept", dir / "judged");
        // With the original back under the name, the same parent handle, name and identity now
        // succeed.
        EXPECT_EQ(can.MoveToTrash(parent, name, FileId::Of(judged), 0), 0);
    }
    EXPECT_EQ(FileText(dir / "Trash/files/judged"), "checked");
    // No judged.2 shows the refused attempt left nothing in files/ that would have taken the name.
    EXPECT_FALSE(Exists(dir / "Trash/files/judged.2"));
}

TEST(TrashCan, AnotherFileSystemUsesATrashAtItsTopWithRelativePaths)
{
    if (!IsRoot())
        GTEST_SKIP() << "mounting needs root";
    TempDir dir;
    dir.MakeDir("mnt");
    ScratchMount mount(ScratchMount::Kind::Tmpfs, dir / "mnt");
    ASSERT_TRUE(mount.Mounted()) << mount.Error();
    // The per-user trash at the top of the mount, named with the effective user id.
    const std::string own = mount / (".Trash-" + std::to_string(::geteuid()));
    dir.MakeFileWith("mnt/sub/file one", "1");
    dir.MakeFileWith("mnt/two", "2");
    dir.MakeFile("mnt/tree/inner");
    {
        TrashCan can(dir / "home/Trash");
        // A path on the mount goes to the mount's own trash, never into the home trash given to
        // the constructor.
        ASSERT_EQ(Trash(can, mount / "sub/file one"), 0);
        ASSERT_EQ(Trash(can, mount / "tree"), 0);
    }
    EXPECT_FALSE(Exists(dir / "home/Trash/files/file one")) << "never copied to the home trash";
    EXPECT_EQ(FileText(own + "/files/file one"), "1");
    // On another file system Path= is relative to the mount's top and still percent-encoded.
    EXPECT_TRUE(InfoOf(own, "file one").starts_with("[Trash Info]\nPath=sub/file%20one\nDeletionDate="));
    EXPECT_TRUE(Exists(own + "/files/tree/inner"));
    EXPECT_NE(FileText(own + "/directorysizes").find(" tree\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    // The per-user trash is created readable by its owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // The administrator's shared trash, a sticky directory, comes first; a link there is ignored.
    ASSERT_EQ(::symlink(dir.Path().c_str(), (mount / ".Trash").c_str()), 0);
    {
        TrashCan can(dir / "home/Trash");
        ASSERT_EQ(Trash(can, mount / "two"), 0);
    }
    EXPECT_EQ(FileText(own + "/files/two"), "2");
    ASSERT_EQ(::unlink((mount / ".Trash").c_str()), 0);
    // mkdir's mode is cut by the umask, so chmod then sets the sticky and world-writable bits
    // exactly.
    ASSERT_EQ(::mkdir((mount / ".Trash").c_str(), 01777), 0);
    ASSERT_EQ(::chmod((mount / ".Trash").c_str(), 01777), 0);
    dir.MakeFileWith("mnt/three", "3");
    {
        TrashCan can(dir / "home/Trash");
        ASSERT_EQ(Trash(can, mount / "three"), 0);
    }
    // Inside the shared trash each user has a subdirectory named by the effective user id.
    const std::string shared = mount / (".Trash/" + std::to_string(::geteuid()));
    EXPECT_EQ(FileText(shared + "/files/three"), "3");
    // The relative Path= is again taken from the mount's top, not from .Trash.
    EXPECT_TRUE(InfoOf(shared, "three").starts_with("[Trash Info]\nPath=three\n"));
}

TEST(TrashCan, ATrashThatIsALinkIsNeverUsedAndTheFileStays)
{
    if (!IsRoot())
        GTEST_SKIP() << "mounting needs root";
    TempDir dir;
    dir.MakeDir("mnt");
    dir.MakeDir("elsewhere");
    ScratchMount mount(ScratchMount::Kind::Tmpfs, dir / "mnt");
    ASSERT_TRUE(mount.Mounted()) << mount.Error();
    dir.MakeFileWith("mnt/file", "kept");
    const std::string own = mount / (".Trash-" + std::to_string(::geteuid()));
    // The per-user trash name is a link to another directory.
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), own.c_str()), 0);
    TrashCan can(dir / "home/Trash");
    // The link is refused with ENOTSUP; the file is not moved anywhere and nothing is written
    // through the link.
    EXPECT_EQ(Trash(can, mount / "file"), ENOTSUP);
    EXPECT_EQ(FileText(mount / "file"), "kept");
    EXPECT_TRUE(NamesIn(dir / "elsewhere").empty());
}

// The desktop's own trash (GIO and GVfs's trash backend on a private session bus) lists what was
// trashed here, on the home file system and on a mounted ext4 one, and restores it.
TEST(TrashCan, TheDesktopsTrashListsAndRestoresWhatWasTrashed)
{
    // The test needs gvfsd at this fixed path, besides root for the ext4 mount.
    if (!IsRoot() || !HasProgram("gio") || !HasProgram("dbus-run-session") || ::access("/usr/libexec/gvfsd", X_OK) != 0)
        GTEST_SKIP() << "needs root (mounting), gio, dbus-run-session and gvfsd";
    TempDir dir;
    dir.MakeDir("home");
    dir.MakeDir("run");
    ::chmod((dir / "run").c_str(), 0700);
    dir.MakeDir("disk");
    ScratchMount disk(ScratchMount::Kind::Ext4, dir / "disk");
    ASSERT_TRUE(disk.Mounted()) << disk.Error();
    // XDG_DATA_HOME points at this directory, so gio reads the very home trash filled below.
    const std::string dataHome = dir / "home/.local/share";
    dir.MakeFileWith("home/letter", "dear");
    dir.MakeFile("home/folder/inside");
    dir.MakeFileWith("disk/photo", "jpeg");
    {
        TrashCan can(dataHome + "/Trash");
        ASSERT_EQ(Trash(can, dir / "home/letter"), 0);
        ASSERT_EQ(Trash(can, dir / "home/folder"), 0);
        ASSERT_EQ(Trash(can, disk / "photo"), 0);
    }
    // gio lists "URI<TAB>original path"; each URI found is restored.
    const std::string env = "HOME='" + dir.Path() + "/home' XDG_DATA_HOME='" + dataHome + "' XDG_RUNTIME_DIR='"
                            + dir.Path() + "/run' ";
    // gvfsd runs in the background for a second before listing; sorting makes the output stable,
    // and the daemon is killed when all restores are done.
    const std::string script = "/usr/libexec/gvfsd --replace --no-fuse >/dev/null 2>&1 & g=$!; sleep 1; "
                               "gio trash --list | sort; "
                               "gio trash --list | cut -f1 | while read -r u; do gio trash --restore \"$u\"; done; "
                               "kill $g";
    // timeout bounds a hung daemon or bus at 60 seconds; stderr is discarded, so only the listing
    // reaches `listed`.
    const std::string listed =
        OutputOf(env + "timeout 60 dbus-run-session -- sh -c '" + script + "' 2>/dev/null");
    EXPECT_NE(listed.find("\t" + dir.Path() + "/home/letter\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("\t" + dir.Path() + "/home/folder\n"), std::string::npos) << listed;
    // Although the disk's info stores a relative path, gio shows it joined to the mount's top.
    EXPECT_NE(listed.find("\t" + disk.Path() + "/photo\n"), std::string::npos) << listed;
    // Restoring through gio puts each entry back with its contents, the tree included.
    EXPECT_EQ(FileText(dir / "home/letter"), "dear");
    EXPECT_TRUE(Exists(dir / "home/folder/inside"));
    EXPECT_EQ(FileText(disk / "photo"), "jpeg");
}
