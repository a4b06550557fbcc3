// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, move and delete under faults that could cost files: file systems mounted inside a tree,
// directories exchanged for links and sources changed while an operation runs, destinations
// reached through links, other users' setuid files, unreadable sources, kills half-way and
// targets a replace must not touch. Each case runs on real files and compares checksums of
// everything around the operation before and after.
#include "CopyMove.h"
#include "Deletion.h"
#include "DriveTree.h"
#include "FileOpsDoubles.h"
#include "FileOpsFixtures.h"
#include "FileOpsTexts.h"
#include "KeyState.h"
#include "NoProgress.h"
#include "ScratchMount.h"
#include "ScriptedPrompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "StagedFile.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// These are the owners for the setuid cases. The first is the user that the unprivileged copy runs
// as, since its copies are expected to belong to kNobody. The second is any other user.
constexpr uid_t kNobody = 65534;
constexpr uid_t kSomeoneElse = 12345;

// Mounts, namespaces and chown need an effective uid of 0, so tests that use them are skipped
// otherwise.
#define REQUIRE_ROOT()                                                                                                 \
    if (::geteuid() != 0)                                                                                              \
    GTEST_SKIP() << "needs root, as the tests have in CI"

// lstat is used so that a link to a directory does not count as a directory.
bool IsRealDirectory(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Exchanges the directory `path` for a link to `target`, keeping the directory as `keptAs`.
void SwapForLink(const std::string& path, const std::string& keptAs, const std::string& target)
{
    // The rename keeps the real directory and its files under keptAs, so nothing is lost. The link
    // then takes the old name. A failed ASSERT returns only from this helper.
    ASSERT_EQ(::rename(path.c_str(), keptAs.c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
}

// Whether the one message shown names every path with its reason.
bool ReportNames(const ScriptedPrompter& prompter, const std::vector<std::string>& paths, const std::string& reason)
{
    // Exactly one message must have been shown. In it, each path must be followed by a newline,
    // four spaces and the reason, as in "/tmp/x/dest/a\n    " followed by the reason text.
    if (prompter.shown.size() != 1)
        return false;
    const std::string& text = prompter.shown[0].text;
    for (const std::string& path : paths)
        if (text.find(path + "\n    " + reason) == std::string::npos)
            return false;
    return true;
}

// Runs `body` in a child that the test expects to kill itself half-way; true when it died by SIGKILL.
bool DiesByKill(const std::function<void()>& body)
{
    // The child runs body and exits with 0 if it survives. The result is true only for a child
    // that was stopped by SIGKILL.
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit leaves the child without running atexit handlers or the test framework's teardown,
        // which belong to the parent.
        body();
        ::_exit(0);
    }
    int status = 0;
    // A failed fork, a failed wait or a normal exit all count as false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct FileSafetyTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    ScriptedReplacePrompt replace;
    ScriptedDeletionPrompt confirm;
    KeyState keys;
    RecordingProgress progress;
    // The copier and the deleter share one prompter and one progress recorder, so what they record
    // builds up across the steps of a test. This is why the tests clear prompter.shown between
    // steps.
    CopyMove ops{prompter, replace, keys, progress};
    Deletion deletion{prompter, confirm, keys, progress};

    // With Yes as the fallback, any question without a scripted answer is answered Yes.
    FileSafetyTest() { prompter.fallback = Prompter::Answer::Yes; }
};

} // namespace

TEST_F(FileSafetyTest, DeleteNeverEntersAFileSystemMountedInsideTheTree)
{
    REQUIRE_ROOT();
    // Both kinds are tried. Tmpfs puts an empty new file system on mnt, while Bind makes mnt show
    // the files of elsewhere.
    for (const auto kind : {ScratchMount::Kind::Tmpfs, ScratchMount::Kind::Bind}) {
        TempDir d;
        d.MakeFileWith("R/victim/a.txt", "a");
        d.MakeFileWith("R/victim/sub/b.txt", "b");
        d.MakeDir("R/victim/mnt");
        d.MakeFileWith("R/outside/keep", "keep");
        d.MakeFileWith("elsewhere/precious", "shown here by a bind mount");
        ScratchMount mount(kind, d / "R/victim/mnt", d / "elsewhere");
        ASSERT_TRUE(mount.Mounted()) << mount.Error();
        // Only the tmpfs needs filling through the mount point, because the bind mount already
        // shows precious.
        if (kind == ScratchMount::Kind::Tmpfs) {
            d.MakeFileWith("R/victim/mnt/precious", "x");
            d.MakeFileWith("R/victim/mnt/deep/more", "y");
        }
        // The snapshots are taken through the mount and outside the victim, and are compared after
        // the delete.
        const auto mounted = TreeChecksums(mount.Path());
        const auto outside = TreeChecksums(d / "R/outside");
        DriveTree tree;
        tree.ResetToRoot(d / "R");
        SelectionSet selection;
        // The selection is built as the view builds it: a tree rooted at R with victim selected.
        selection.SelectRoot(&tree, d / "R");
        selection.SelectPath(d / "R/victim");
        prompter.shown.clear();

        const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, Settings{});

        // The delete runs on the directory but cannot succeed, because the mount point it must not
        // enter is still there. The mount point is listed in otherFileSystems.
        EXPECT_TRUE(out.ran && out.directory);
        EXPECT_FALSE(out.succeeded);
        EXPECT_EQ(out.otherFileSystems, std::vector<std::string>{d / "R/victim/mnt"});
        EXPECT_EQ(TreeChecksums(mount.Path()), mounted) << "nothing on the mounted file system is touched";
        EXPECT_EQ(TreeChecksums(d / "R/outside"), outside);
        EXPECT_TRUE(Exists(d / "R/victim/mnt"));
        prompter.shown.clear();
        // The outcome is reported as a single message captioned "Message": the fixed text, a blank
        // line, then the mount point.
        deletion.ShowOutcomeMessage(out);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  std::string(texts::kDirectoryHoldsOtherFileSystem) + "\n\n" + (d / "R/victim/mnt"));
        EXPECT_EQ(prompter.shown[0].caption, "Message");

        // The mount point itself chosen for deletion: not touched either.
        EXPECT_FALSE(deletion.DeleteTree(d / "R/victim/mnt", true));
        EXPECT_EQ(TreeChecksums(mount.Path()), mounted);
    }
}

TEST_F(FileSafetyTest, AMoveToAnotherFileSystemLeavesAMountInsideTheTreeWhereItIs)
{
    REQUIRE_ROOT();
    dir.MakeFileWith("tree/a.txt", "a");
    dir.MakeDir("tree/mnt");
    dir.MakeDir("dest");
    ScratchMount inside(ScratchMount::Kind::Tmpfs, dir / "tree/mnt");
    // The destination is a tmpfs as well, so the move crosses file systems and has to copy the
    // files and then remove them.
    ScratchMount dest(ScratchMount::Kind::Tmpfs, dir / "dest");
    ASSERT_TRUE(inside.Mounted() && dest.Mounted()) << inside.Error() << dest.Error();
    // This file is written after mounting, so it lands on the inner tmpfs rather than in the tree.
    std::ofstream(inside / "precious") << "p";
    const auto mounted = TreeChecksums(inside.Path());

    ops.MoveSelection(Directory(dir / "tree"), dest.Path());

    EXPECT_EQ(ReadAll(dest / "tree/a.txt"), "a");
    EXPECT_FALSE(Exists(dir / "tree/a.txt"));
    EXPECT_EQ(TreeChecksums(inside.Path()), mounted);
    // The mount inside the tree is neither copied nor removed, and it is reported once with the
    // left-out reason.
    EXPECT_FALSE(Exists(dest / "tree/mnt/precious"));
    EXPECT_TRUE(ReportNames(prompter, {dir / "tree/mnt"}, texts::kLeftOutOtherFileSystem));
}

TEST_F(FileSafetyTest, ADirectoryExchangedForALinkMidwayLeadsNowhereElse)
{
    REQUIRE_ROOT(); // the move goes to a tmpfs of its own
    // Delete: while the first subdirectory is emptied, the second becomes a link to precious files.
    dir.MakeFileWith("victim/b1/f1", "1");
    dir.MakeFileWith("victim/b1/f2", "2");
    dir.MakeFileWith("victim/b2/f3", "3");
    dir.MakeFileWith("victim/b2/f4", "4");
    dir.MakeFileWith("outside1/precious", "p1");
    dir.MakeFileWith("outside2/precious", "p2");
    // At each StartFile, every sibling b1 or b2 that does not hold the starting file becomes a
    // link to outside1 or outside2. For example, when victim/b1/f1 starts, victim/b2 is kept as
    // victim-kept-b2 and replaced by a link to outside2. IsRealDirectory keeps a directory from
    // being swapped twice.
    auto swapOthers = [&](const std::string& root, const std::string& current) {
        for (const std::string x : {"b1", "b2"}) {
            const std::string path = dir / (root + "/" + x);
            if (!current.starts_with(path + "/") && IsRealDirectory(path))
                SwapForLink(path, dir / (root + "-kept-" + x), dir / ("outside" + x.substr(1)));
        }
    };
    const auto outside1 = TreeChecksums(dir / "outside1");
    const auto outside2 = TreeChecksums(dir / "outside2");
    progress.onStart = [&](const std::string& path) { swapOthers("victim", path); };

    // The delete must not follow the link into outside1 or outside2, so the precious files there
    // stay unchanged.
    EXPECT_FALSE(deletion.DeleteTree(dir / "victim", true)) << "the link left in the tree keeps it";
    EXPECT_EQ(TreeChecksums(dir / "outside1"), outside1);
    EXPECT_EQ(TreeChecksums(dir / "outside2"), outside2);

    // Move to another file system: the sources are read through their directories, so the files
    // behind the link are neither moved nor removed.
    dir.MakeFileWith("tree/b1/f1", "1");
    dir.MakeFileWith("tree/b2/f3", "3");
    dir.MakeDir("dest");
    ScratchMount mount(ScratchMount::Kind::Tmpfs, dir / "dest");
    ASSERT_TRUE(mount.Mounted()) << mount.Error();
    progress.onStart = [&](const std::string& path) { swapOthers("tree", path); };

    // The destination is a tmpfs, so this move copies the files and then removes the sources.
    ops.MoveSelection(Directory(dir / "tree"), mount.Path());

    EXPECT_EQ(TreeChecksums(dir / "outside1"), outside1);
    EXPECT_EQ(TreeChecksums(dir / "outside2"), outside2);
    // Depending on which subdirectory was handled first, each file may be in the moved tree, in
    // the kept directory or still in the source. It only has to exist somewhere.
    const bool f1Somewhere = Exists(mount / "tree/b1/f1") || Exists(dir / "tree-kept-b1/f1") || Exists(dir / "tree/b1/f1");
    const bool f3Somewhere = Exists(mount / "tree/b2/f3") || Exists(dir / "tree-kept-b2/f3");
    EXPECT_TRUE(f1Somewhere && f3Somewhere) << "no file lost";

    // Copy: a directory the copy made, exchanged for a link, receives nothing through the link.
    dir.MakeFileWith("src/b1/f1", "1");
    dir.MakeFileWith("src/b2/f3", "3");
    dir.MakeDir("copies");
    // Here the swapped directories are those the copy made under copies/src. Each is swapped when
    // a file from the matching source subdirectory starts, that is, after its directory was made
    // and before the file is written.
    progress.onStart = [&](const std::string& path) {
        for (const std::string x : {"b1", "b2"}) {
            const std::string made = dir / ("copies/src/" + x);
            if (path.starts_with(dir / ("src/" + x + "/")) && IsRealDirectory(made))
                SwapForLink(made, dir / ("copies/kept-" + x), dir / ("outside" + x.substr(1)));
        }
    };

    ops.CopySelection(Directory(dir / "src"), dir / "copies");

    EXPECT_EQ(TreeChecksums(dir / "outside1"), outside1);
    EXPECT_EQ(TreeChecksums(dir / "outside2"), outside2);
    // Both files land in the kept real directories, so "1" followed by "3" reads "13".
    EXPECT_EQ(ReadAll(dir / "copies/kept-b1/f1") + ReadAll(dir / "copies/kept-b2/f3"), "13");
}

TEST_F(FileSafetyTest, AMoveAcrossFileSystemsKeepsTheCopyWhenTheSourceChangesOrVanishes)
{
    REQUIRE_ROOT();
    enum class Fault { Vanishes, SavedAnew, Appended };
    struct Case {
        Fault fault;
        bool tree;
    };
    // Each of the three faults is tried on a list of files and on a whole directory.
    const Case cases[] = {{Fault::Vanishes, false}, {Fault::SavedAnew, false}, {Fault::Appended, false},
                          {Fault::Vanishes, true},  {Fault::SavedAnew, true},  {Fault::Appended, true}};
    for (const Case& c : cases) {
        TempDir d;
        const std::string a = d.MakeFileWith("tree/a", Pattern(5000, 1));
        const std::string b = d.MakeFileWith("tree/b", Pattern(7000, 2));
        d.MakeDir("dest");
        ScratchMount mount(ScratchMount::Kind::Tmpfs, d / "dest");
        ASSERT_TRUE(mount.Mounted()) << mount.Error();
        ScriptedPrompter p;
        RecordingProgress hook;
        CopyMove fresh(p, replace, keys, hook);
        bool inA = false, done = false;
        // inA is true only while a is being copied.
        hook.onStart = [&](const std::string& path) { inA = path == a; };
        // Between the start of a's copy and the removal of its source.
        hook.onBytes = [&](uint64_t) {
            // std::exchange sets done and returns its old value, so the fault happens once, at the
            // first chunk written for a.
            if (!inA || std::exchange(done, true))
                return;
            if (c.fault == Fault::Vanishes) {
                ::unlink(a.c_str());
            } else if (c.fault == Fault::SavedAnew) {
                // The new file is renamed over a, so a's name now refers to a different file, as
                // when an editor saves a file anew.
                d.MakeFileWith("tree/a.new", "the new version");
                ::rename((d / "tree/a.new").c_str(), a.c_str());
            } else {
                // The append changes the same file in place.
                std::ofstream(a, std::ios::app) << "more";
            }
        };

        if (c.tree)
            fresh.MoveSelection(Directory(d / "tree"), mount.Path());
        else
            fresh.MoveSelection(Files({a, b}), mount.Path());

        const std::string moved = mount / (c.tree ? "tree/" : "");
        // The copy in the destination must hold a's contents as they were before the fault,
        // whichever fault happened.
        EXPECT_EQ(ReadAll(moved + "a"), Pattern(5000, 1)) << "the complete copy stays";
        EXPECT_EQ(ReadAll(moved + "b"), Pattern(7000, 2));
        EXPECT_FALSE(Exists(b));
        if (c.fault == Fault::Vanishes) {
            EXPECT_FALSE(Exists(a));
            EXPECT_TRUE(p.shown.empty());
            // A vanished source leaves nothing to report. The tree directory is removed only when
            // it was the selected directory; for a list of files it stays.
            EXPECT_EQ(Exists(d / "tree"), !c.tree);
        } else {
            // A changed source stays where it is, in its changed form, and is reported with the
            // changed-while-moved reason.
            EXPECT_EQ(ReadAll(a), c.fault == Fault::SavedAnew ? "the new version" : Pattern(5000, 1) + "more");
            ASSERT_TRUE(ReportNames(p, {a}, texts::kLeftOutChangedWhileMoved)) << (p.shown.empty() ? "" : p.shown[0].text);
            EXPECT_EQ(p.shown[0].caption, "Message");
        }
    }
}

TEST_F(FileSafetyTest, ADestinationInsideTheSourceReachedThroughALinkIsRecognised)
{
    struct Case {
        bool move;
        bool asFiles; // dropped as a path among files rather than the selected directory
    };
    // Copy and move are each tried with A as the selected directory and as a path in a file list.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        TempDir d;
        d.MakeFileWith("real/A/f", "f");
        d.MakeFileWith("real/A/sub/g", "g");
        d.MakeFileWith("real/other", "o");
        ::symlink((d / "real").c_str(), (d / "link").c_str());
        const auto around = TreeChecksums(d / "real/other");
        const SelectionSet selection = c.asFiles ? Files({d / "real/A"}) : Directory(d / "real/A");
        CopyMove fresh(prompter, replace, keys, progress);

        if (c.move)
            fresh.MoveSelection(selection, d / "link/A/sub");
        else
            fresh.CopySelection(selection, d / "link/A/sub");

        // The copy made under sub contains only f, because sub, the directory that holds the
        // destination, is skipped. Otherwise the copy would land inside itself.
        EXPECT_EQ(NamesIn(d / "real/A/sub/A"), std::vector<std::string>{"f"}) << "the holding subdirectory is skipped";
        EXPECT_FALSE(Exists(d / "real/A/sub/A/sub"));
        EXPECT_EQ(ReadAll(d / "real/A/sub/A/f"), "f");
        EXPECT_EQ(ReadAll(d / "real/A/sub/g"), "g");
        // A move removes f from the source, while a copy keeps it there.
        EXPECT_EQ(Exists(d / "real/A/f"), !c.move);
        EXPECT_EQ(TreeChecksums(d / "real/other"), around);
    }
}

TEST_F(FileSafetyTest, AnotherUsersSetuidFileNeverBecomesOurs)
{
    REQUIRE_ROOT();
    ::chmod(dir.Path().c_str(), 0755);
    dir.MakeDir("dest");
    ::chmod((dir / "dest").c_str(), 0777);
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
    };
    // The cases cover setuid and setgid files, owned by the unprivileged user and by someone else.
    const Case cases[] = {{"suid-nobody", kNobody, 04755}, {"sgid-nobody", kNobody, 02755},
                          {"suid-other", kSomeoneElse, 04755}, {"sgid-other", kSomeoneElse, 02755}};
    for (const Case& c : cases) {
        const std::string path = dir.MakeFileWith(std::string("src/") + c.name, "#!/bin/sh\n");
        // The group is set to the same number as the owner.
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    }
    ::chmod((dir / "src").c_str(), 0755);

    // As root the owner is kept, as `cp -a` keeps it: the copy is still the other user's.
    dir.MakeDir("asroot");
    ops.CopySelection(Directory(dir / "src"), dir / "asroot");
    for (const Case& c : cases) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / ("asroot/src/" + std::string(c.name))).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }

    // Copied by nobody: nobody's own file keeps its bits, another user's loses them.
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        NoProgress none;
        CopyMove child(p, replace, keys, none);
        return child.CopySelection(Directory(dir / "src"), dir / "dest") ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    for (const Case& c : cases) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / ("dest/src/" + std::string(c.name))).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody) << c.name;
        // The unprivileged user's own file keeps its setuid or setgid bit. Another user's file
        // loses that bit and keeps 0755.
        const mode_t expected = c.owner == kNobody ? c.mode : 0755;
        EXPECT_EQ(st.st_mode & 07777, expected) << c.name;
    }
}

TEST_F(FileSafetyTest, UnreadableSourcesAreListedAsLeftOutNotAsAReadOnlyDestination)
{
    ::chmod(dir.Path().c_str(), 0755);
    dir.MakeFileWith("tree/ok.txt", "ok");
    dir.MakeFileWith("tree/secret/inside", "s");
    dir.MakeFileWith("tree/private.txt", "p");
    ::chmod((dir / "tree").c_str(), 0755);
    ::chmod((dir / "tree/secret").c_str(), 0700);
    ::chmod((dir / "tree/private.txt").c_str(), 0600);
    dir.MakeDir("dest");
    ::chmod((dir / "dest").c_str(), 0777);
    dir.MakeDir("list");
    ::chmod((dir / "list").c_str(), 0777);
    const auto sources = TreeChecksums(dir / "tree");

    // The prompter exists only in the child, so the child checks the messages itself and returns 0
    // only if both checks pass.
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        NoProgress none;
        CopyMove child(p, replace, keys, none);
        child.CopySelection(Directory(dir / "tree"), dir / "dest");
        // For the directory copy, the single message must start with the left-out-of-copy text. It
        // must name both unreadable entries with the unreadable reason followed by the EACCES
        // text.
        const bool tree = ReportNames(p, {dir / "tree/secret", dir / "tree/private.txt"},
                                      std::string(texts::kLeftOutUnreadable) + std::strerror(EACCES))
                          && p.shown[0].text.starts_with(texts::kLeftOutOfCopy);
        p.shown.clear();
        // From a file list, the unreadable file is reported while ok.txt is still copied.
        child.CopySelection(Files({dir / "tree/private.txt", dir / "tree/ok.txt"}), dir / "list");
        const bool list = ReportNames(p, {dir / "tree/private.txt"}, texts::kLeftOutUnreadable);
        return tree && list ? 0 : 1;
    });

    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(dir / "dest/tree/ok.txt"), "ok");
    EXPECT_EQ(ReadAll(dir / "list/ok.txt"), "ok");
    // Nothing in the sources is changed by either copy.
    EXPECT_EQ(TreeChecksums(dir / "tree"), sources);
}

TEST_F(FileSafetyTest, ACopyKilledHalfWayLeavesNothingUnderTheFinalName)
{
    // The two cases are a small file and a 24 MiB file.
    for (const size_t size : {size_t(4000), size_t(24u << 20)}) {
        TempDir d;
        const std::string source = d.MakeFileWith("src/file", Pattern(size, 4));
        d.MakeDir("dest");
        EXPECT_TRUE(DiesByKill([&] {
            RecordingProgress killer;
            // The child kills itself as soon as the first chunk is reported written.
            killer.onBytes = [](uint64_t) { ::raise(SIGKILL); };
            CopyMove child(prompter, replace, keys, killer);
            child.CopySelection(Files({source}), d / "dest");
        }));
        EXPECT_TRUE(NamesIn(d / "dest").empty()) << size << " bytes: no file, not even a temporary one";
        EXPECT_EQ(ReadAll(source), Pattern(size, 4));
    }
}

TEST_F(FileSafetyTest, WithoutUnnamedFilesTheNextCopyRemovesAKilledCopysLeftover)
{
    REQUIRE_ROOT();
    const std::string big = dir.MakeFileWith("src/big", Pattern(8u << 20, 5));
    const std::string small = dir.MakeFileWith("src/small", "small");
    dir.MakeFileWith("dest/keep.txt", "an old file of the user's");
    // Where unnamed files cannot be given a name (network shares, FAT, no /proc), a copy is staged
    // under a hidden name. The children copy without /proc; the boot's identity, which our
    // temporary names carry, is read before that.
    TemporaryName();
    // Runs in a child. It enters a new mount namespace and makes / private recursively, so that
    // the empty tmpfs over /proc stays out of the parent's view. The child exits with 3 if any of
    // these steps fails.
    const auto copyWithoutProc = [&](const std::string& source, OperationProgress& progress) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(3);
        CopyMove child(prompter, replace, keys, progress);
        return child.CopySelection(Files({source}), dir / "dest");
    };

    EXPECT_TRUE(DiesByKill([&] {
        RecordingProgress killer;
        killer.onBytes = [](uint64_t) { ::raise(SIGKILL); };
        copyWithoutProc(big, killer);
    }));
    // The killed copy leaves its staged file next to keep.txt. Because '.' sorts before 'k', the
    // hidden name comes first of the two.
    const auto left = NamesIn(dir / "dest");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".virlo-") && left[0].ends_with(".tmp")) << left[0];

    const int code = RunInChild([&] {
        NoProgress none;
        return copyWithoutProc(small, none) ? 0 : 1;
    });

    EXPECT_EQ(code, 0);
    // The second copy removed the leftover staged file but kept the user's own file.
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"keep.txt", "small"}));
    EXPECT_EQ(ReadAll(dir / "dest/keep.txt"), "an old file of the user's");
    EXPECT_EQ(ReadAll(big), Pattern(8u << 20, 5));
}

TEST_F(FileSafetyTest, AReplaceNeverOverwritesAReadOnlyFileOrADirectory)
{
    struct Case {
        bool directory, move;
        int replaceSwitch;
    };
    // Directory or read-only file, copy or move, and each switch value give 2 × 2 × 2 = 8 cases.
    std::vector<Case> cases;
    for (const bool directory : {false, true})
        for (const bool move : {false, true})
            for (const int replaceSwitch : {1, 0})
                cases.push_back({directory, move, replaceSwitch});
    for (const Case& c : cases) {
        TempDir d;
        const std::string source = d.MakeFileWith("src/a", "new");
        const std::string other = d.MakeFileWith("src/b", "b");
        if (c.directory) {
            d.MakeFileWith("dest/a/inside", "kept");
        } else {
            d.MakeFileWith("dest/a", "old");
            ::chmod((d / "dest/a").c_str(), 0444);
        }
        const auto before = TreeChecksums(d / "dest/a");
        ScriptedPrompter p;
        ScriptedReplacePrompt answers;
        // If asked, the prompt would answer Replace, so any change to dest/a would show in the
        // checksums.
        answers.fallback = ReplaceAnswer::Replace;
        CopyMove fresh(p, answers, keys, progress);
        (c.move ? fresh.moveSwitch : fresh.copySwitch) = c.replaceSwitch;

        if (c.move)
            fresh.MoveSelection(Files({source, other}), d / "dest");
        else
            fresh.CopySelection(Files({source, other}), d / "dest");

        // The target cannot be replaced, so nothing is asked, dest/a stays as it was, and the
        // source is kept.
        EXPECT_TRUE(answers.asked.empty()) << "nothing to ask: it cannot be replaced";
        EXPECT_EQ(TreeChecksums(d / "dest/a"), before);
        EXPECT_EQ(ReadAll(source), "new");
        EXPECT_EQ(ReadAll(d / "dest/b"), "b") << "the others go on";
        const char* reason = c.directory ? texts::kLeftOutDirectoryInTheWay : texts::kLeftOutReadOnlyTarget;
        ASSERT_TRUE(ReportNames(p, {d / "dest/a"}, reason)) << (p.shown.empty() ? "" : p.shown[0].text);
        // The read-only advice ends the message only for a read-only file, not for a directory in
        // the way.
        EXPECT_EQ(p.shown[0].text.ends_with(texts::kReadOnlyAdvice), !c.directory);
    }
}
