// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopyMove.h"
#include "FileOpsDoubles.h"
#include "FileOpsFixtures.h"
#include "FileOpsTexts.h"
#include "NoProgress.h"
#include "KeyState.h"
#include "PathFunctions.h"
#include "ScriptedPrompter.h"
#include "SelectionSet.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Each test gets a fresh temporary directory and a fresh set of doubles: scripted prompters for
// questions and replace dialogs, a key state the test can set, and a progress recorder that can
// also trigger a cancel.
struct CopyMoveTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    ScriptedReplacePrompt replace;
    KeyState keys;
    RecordingProgress progress;
    // Declared after every double it takes so that those members already exist when it is built;
    // moving it above them would hand CopyMove references to members not yet constructed.
    CopyMove ops{prompter, replace, keys, progress};
};

} // namespace

// Files({a, b}) selects a plain file and a dot file together, so this also shows that hidden names
// are copied without any question.
TEST_F(CopyMoveTest, CopiesFilesWithTheirContentsModeAndTimeAndLeavesTheSources)
{
    const std::string a = dir.MakeFileWith("src/a.txt", "alpha");
    const std::string b = dir.MakeFileWith("src/.hidden", "beta");
    ::chmod(a.c_str(), 0640);
    // A fixed modification time in seconds, read back at the end to show the copy carries the
    // source's time and not the time it was written.
    SetModificationTime(a, 1000000000);
    dir.MakeDir("dest");

    EXPECT_TRUE(ops.CopySelection(Files({a, b}), dir / "dest"));

    EXPECT_EQ(ReadAll(dir / "dest/a.txt"), "alpha");
    EXPECT_EQ(ReadAll(dir / "dest/.hidden"), "beta");
    // The mask 07777 keeps only the permission, setuid, setgid and sticky bits, so the file-type
    // bits in st_mode do not spoil the comparison with 0640.
    struct stat st {};
    ASSERT_EQ(::stat((dir / "dest/a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_EQ(ReadAll(a), "alpha");
    EXPECT_TRUE(prompter.shown.empty());
    // The recorder logs each source as it starts, in selection order, and the whole operation
    // opens and closes progress exactly once.
    EXPECT_EQ(progress.started, (std::vector<std::string>{a, b}));
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
}

TEST_F(CopyMoveTest, MovesFilesAndTheSourcesGo)
{
    const std::string a = dir.MakeFileWith("src/a.txt", "alpha");
    dir.MakeDir("dest");
    // The destination ends in a slash here, and the file must still land at dest/a.txt.
    EXPECT_TRUE(ops.MoveSelection(Files({a}), dir / "dest/"));
    EXPECT_EQ(ReadAll(dir / "dest/a.txt"), "alpha");
    EXPECT_FALSE(Exists(a));
}

// Copying top into top/inner would meet its own output while walking top. The expected result,
// a.txt and other but no inner in top/inner/top, shows the destination subdirectory is left out
// and the walk ends.
TEST_F(CopyMoveTest, CopyIntoItsOwnSubdirectorySkipsThatSubdirectoryAndEnds)
{
    dir.MakeFileWith("top/a.txt", "a");
    dir.MakeFileWith("top/inner/b.txt", "b");
    dir.MakeFileWith("top/other/c.txt", "c");

    ops.CopySelection(Directory(dir / "top"), dir / "top/inner");

    // NamesIn returns a sorted list, which is why a.txt comes before other.
    EXPECT_EQ(NamesIn(dir / "top/inner/top"), (std::vector<std::string>{"a.txt", "other"}));
    EXPECT_EQ(ReadAll(dir / "top/other/c.txt"), "c");
    EXPECT_EQ(ReadAll(dir / "top/inner/top/other/c.txt"), "c");
}

// Moving top into its own child moves what it can. a.txt reaches top/inner/top, b.txt stays where
// it already was inside inner, and top itself remains because it still holds the destination.
TEST_F(CopyMoveTest, MoveIntoItsOwnSubdirectoryMovesTheRestAndKeepsTheSourceDirectory)
{
    dir.MakeFileWith("top/a.txt", "a");
    dir.MakeFileWith("top/inner/b.txt", "b");

    ops.MoveSelection(Directory(dir / "top"), dir / "top/inner");

    EXPECT_EQ(ReadAll(dir / "top/inner/top/a.txt"), "a");
    EXPECT_EQ(ReadAll(dir / "top/inner/b.txt"), "b");
    EXPECT_FALSE(Exists(dir / "top/a.txt"));
}

// A directory's parent is where it already sits, so both calls report success, change nothing, and
// never reach a replace question.
TEST_F(CopyMoveTest, ADirectoryIntoItsOwnParentChangesNothing)
{
    dir.MakeFileWith("top/sub/a.txt", "a");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "top/sub"), dir / "top"));
    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "top/sub"), dir / "top"));
    EXPECT_EQ(ReadAll(dir / "top/sub/a.txt"), "a");
    EXPECT_TRUE(replace.asked.empty());
}

TEST_F(CopyMoveTest, ReplaceDialogAnswers)
{
    // Each case names the answer given for dest/one and the contents both targets must have
    // afterwards. An empty secondAfter means dest/two must not exist.
    struct Case {
        ReplaceAnswer answer;
        std::string firstAfter, secondAfter; // contents of the two targets afterwards
        bool result;
    };
    // Cancel stops before the second file but the call still returns true. Skip keeps old1 and
    // goes on to copy two.
    const Case cases[] = {
        {ReplaceAnswer::Replace, "new1", "new2", true},
        {ReplaceAnswer::Skip, "old1", "new2", true},
        {ReplaceAnswer::Cancel, "old1", "", true},
    };
    for (const Case& c : cases) {
        TempDir d;
        const std::string s1 = d.MakeFileWith("src/one", "new1");
        const std::string s2 = d.MakeFileWith("src/two", "new2");
        d.MakeFileWith("dest/one", "old1");
        ScriptedReplacePrompt answers;
        answers.script = {c.answer};
        // Only the first question is scripted. Any later one would get Skip, though each case
        // expects just one question.
        answers.fallback = ReplaceAnswer::Skip;
        // Every case uses its own CopyMove so that an answer such as ReplaceAll from one case
        // cannot carry into the next.
        CopyMove fresh(prompter, answers, keys, progress);

        EXPECT_EQ(fresh.CopySelection(Files({s1, s2}), d / "dest"), c.result);

        EXPECT_EQ(answers.asked, (std::vector<std::string>{d / "dest/one"}));
        EXPECT_EQ(ReadAll(d / "dest/one"), c.firstAfter);
        EXPECT_EQ(Exists(d / "dest/two") ? ReadAll(d / "dest/two") : "", c.secondAfter);
        // Counting names in dest shows that no temporary file is left beside the targets: one name
        // when the second copy never ran, two otherwise.
        EXPECT_EQ(NamesIn(d / "dest").size(), c.secondAfter.empty() ? 1u : 2u) << "no temporary files left";
    }
}

// After ReplaceAll, copySwitch drops to 0 and stays there for later copies on the same object.
// moveSwitch stays 1, so a move still asks.
TEST_F(CopyMoveTest, ReplaceAllHoldsForLaterCopiesButNotForMoves)
{
    const std::string s1 = dir.MakeFileWith("src/one", "new1");
    const std::string s2 = dir.MakeFileWith("src/two", "new2");
    dir.MakeFileWith("dest/one", "old1");
    dir.MakeFileWith("dest/two", "old2");
    replace.script = {ReplaceAnswer::ReplaceAll};

    ops.CopySelection(Files({s1, s2}), dir / "dest");
    EXPECT_EQ(replace.asked.size(), 1u);
    EXPECT_EQ(ReadAll(dir / "dest/two"), "new2");
    EXPECT_EQ(ops.copySwitch, 0);

    // Rewrites the source so the second copy over dest/one can be told apart from the first.
    dir.MakeFileWith("src/one", "newer1");
    ops.CopySelection(Files({s1}), dir / "dest");
    EXPECT_EQ(replace.asked.size(), 1u) << "a later copy does not ask";
    EXPECT_EQ(ReadAll(dir / "dest/one"), "newer1");

    // The script is used up, so the move's question gets the fallback Skip and both the target and
    // the source stay as they were.
    replace.fallback = ReplaceAnswer::Skip;
    ops.MoveSelection(Files({s1}), dir / "dest");
    EXPECT_EQ(replace.asked.size(), 2u) << "a move still asks";
    EXPECT_EQ(ReadAll(s1), "newer1") << "skipped, so the source stays";
    EXPECT_EQ(ops.moveSwitch, 1);
}

TEST_F(CopyMoveTest, ReplaceQuestionsInsideATree)
{
    struct Case {
        ReplaceAnswer answer;
        int asked;
        std::string one, two; // the old targets afterwards
        int copySwitch;
    };
    // The fallback answers every question in the tree. ReplaceAll and Cancel each leave a single
    // question, one because later conflicts are replaced silently and the other because the tree
    // copy ends there.
    const Case cases[] = {
        {ReplaceAnswer::Replace, 2, "new1", "new2", 1},
        {ReplaceAnswer::Skip, 2, "old1", "old2", 1},
        {ReplaceAnswer::ReplaceAll, 1, "new1", "new2", 0},
        {ReplaceAnswer::Cancel, 1, "old1", "old2", 1}, // Cancel ends the whole tree
    };
    for (const Case& c : cases) {
        TempDir d;
        d.MakeFileWith("tree/a/one", "new1");
        d.MakeFileWith("tree/b/two", "new2");
        d.MakeFileWith("dest/tree/a/one", "old1");
        d.MakeFileWith("dest/tree/b/two", "old2");
        ScriptedReplacePrompt answers;
        // There is no script, so every question in the tree gets this case's answer.
        answers.fallback = c.answer;
        CopyMove fresh(prompter, answers, keys, progress);

        fresh.CopySelection(Directory(d / "tree"), d / "dest");

        EXPECT_EQ(static_cast<int>(answers.asked.size()), c.asked);
        EXPECT_EQ(ReadAll(d / "dest/tree/a/one") + ReadAll(d / "dest/tree/b/two"), c.one + c.two);
        EXPECT_EQ(fresh.copySwitch, c.copySwitch);
        EXPECT_EQ(fresh.moveSwitch, 1);
    }
}

// Holding Escape makes CopyMove ask before each file. The first No lets a through, and the Yes
// before b stops the copy, so dest ends with only a and the call returns false.
TEST_F(CopyMoveTest, EscapeDownBeforeTheFirstFileAsksAndNoCarriesOn)
{
    const std::string a = dir.MakeFileWith("src/a", "a");
    const std::string b = dir.MakeFileWith("src/b", "b");
    const std::string c = dir.MakeFileWith("src/c", "c");
    dir.MakeDir("dest");
    keys.Set(KeyState::Key::Escape, true);
    prompter.script = {Prompter::Answer::No, Prompter::Answer::Yes};

    EXPECT_FALSE(ops.CopySelection(Files({a, b, c}), dir / "dest"));

    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Do you want to stop this copy operation?");
    EXPECT_EQ(prompter.shown[0].caption, "Confirmation Required");
    EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"a"}));
}

TEST_F(CopyMoveTest, CancelInTheProgressDialogAsksTheMoveQuestion)
{
    const std::string a = dir.MakeFileWith("src/a", "a");
    const std::string b = dir.MakeFileWith("src/b", "b");
    dir.MakeDir("dest");
    // cancelAtFile is a zero-based index of the file whose start raises Cancel. Here b still
    // completes and the stop question is asked before c.
    progress.cancelAtFile = 1; // pressed while the second file starts: asked before the third
    const std::string c = dir.MakeFileWith("src/c", "c");
    prompter.script = {Prompter::Answer::Yes};

    EXPECT_FALSE(ops.MoveSelection(Files({a, b, c}), dir / "dest"));

    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Do you want to stop this move operation?"}));
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ReadAll(c), "c");
}

TEST_F(CopyMoveTest, StoppingInsideALargeFileLeavesNoPartialTarget)
{
    // 24u << 20 is 24 × 1,048,576 = 25,165,824 bytes, large enough to be written in more than one
    // piece so that a cancel can fall inside the file.
    const std::string big = dir.MakeFileWith("src/big", Pattern(24u << 20, 3));
    dir.MakeDir("dest");
    // Raises Cancel after the first bytes are reported. Answering Yes stops the copy midway
    // through the big file.
    progress.cancelAfterBytes = 1;
    prompter.script = {Prompter::Answer::Yes};

    EXPECT_FALSE(ops.CopySelection(Files({big}), dir / "dest"));

    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Do you want to stop this copy operation?"}));
    // Nothing at all in dest, not even a partial or temporary file.
    EXPECT_TRUE(NamesIn(dir / "dest").empty());
    EXPECT_EQ(ReadAll(big).size(), 24u << 20);
}

// The source is written aside and only replaces the target once it is complete, so a stop midway
// through leaves the old file unchanged.
TEST_F(CopyMoveTest, AReplaceStoppedHalfWayLeavesTheOldFileWhole)
{
    const std::string big = dir.MakeFileWith("src/file", Pattern(24u << 20, 5));
    dir.MakeFileWith("dest/file", "the old contents");
    replace.script = {ReplaceAnswer::Replace};
    progress.cancelAfterBytes = 1;
    prompter.script = {Prompter::Answer::Yes};

    EXPECT_FALSE(ops.CopySelection(Files({big}), dir / "dest"));

    EXPECT_EQ(ReadAll(dir / "dest/file"), "the old contents");
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"file"}));
}

TEST_F(CopyMoveTest, DiskFullShowsItsMessageAndTheOldFileStaysWhole)
{
    const std::string small = dir.MakeFileWith("src/small", Pattern(1000, 1));
    const std::string big = dir.MakeFileWith("src/big", Pattern(300000, 2));
    dir.MakeFileWith("dest/big", "old");
    // The limit is 100,000 bytes. The 1,000-byte small file fits, but the 300,000-byte big one
    // cannot be written, and that failure must show up as the disk-full message.
    const int code = RunWithFileSizeLimit(100000, [&] {
        ScriptedPrompter p;
        ScriptedReplacePrompt r;
        r.fallback = ReplaceAnswer::Replace;
        NoProgress none;
        CopyMove child(p, r, keys, none);
        const bool result = child.CopySelection(Files({small, big}), dir / "dest");
        const bool oneMessage = p.shown.size() == 1 && p.shown[0].text == texts::kDiskFull
                                && p.shown[0].caption == "Message" && p.shown[0].icon == Prompter::Icon::Information;
        // The checks inside the limited run are folded into its return value, 0 meaning every one
        // held, and the test checks that value from outside.
        return (!result && oneMessage) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(dir / "dest/small"), Pattern(1000, 1));
    // The replace of big failed, so the old target keeps its three bytes and no temporary file
    // remains beside it.
    EXPECT_EQ(ReadAll(dir / "dest/big"), "old");
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"big", "small"}));
}

TEST_F(CopyMoveTest, DiskFullDuringATreeCopyEndsItWithOneMessage)
{
    dir.MakeFileWith("tree/a/one", Pattern(300000, 1));
    dir.MakeFileWith("tree/b/two", Pattern(300000, 2));
    dir.MakeFileWith("tree/c/three", Pattern(300000, 3));
    dir.MakeDir("dest");
    // Each 300,000-byte file is over the limit, yet the tree copy must end at the first failure
    // with a single message rather than one for each file.
    const int code = RunWithFileSizeLimit(100000, [&] {
        ScriptedPrompter p;
        NoProgress none;
        CopyMove child(p, replace, keys, none);
        child.CopySelection(Directory(dir / "tree"), dir / "dest");
        return (p.shown.size() == 1 && p.shown[0].text == texts::kDiskFull) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(dir / "tree/b/two"), Pattern(300000, 2));
}

TEST_F(CopyMoveTest, ReadOnlyDestinationShowsItsMessage)
{
    const std::string a = dir.MakeFileWith("src/a", "a");
    const std::string b = dir.MakeFileWith("src/b", "b");
    // A privileged process is not held back by a 0555 mode, so the checks run through
    // RunUnprivileged. The wider modes on the test directory and src let that run reach the
    // sources.
    dir.MakeDir("dest");
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod((dir / "src").c_str(), 0777);
    ::chmod((dir / "dest").c_str(), 0555);
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        NoProgress none;
        CopyMove child(p, replace, keys, none);
        const bool copied = child.CopySelection(Files({a, b}), dir / "dest");
        const bool moved = child.MoveSelection(Files({a, b}), dir / "dest");
        // The copy and the move each fail once with the read-only message. That gives exactly two
        // messages, and the move leaves its sources in place.
        const bool messages = p.shown.size() == 2 && p.shown[0].text == texts::kReadOnlyDestination
                              && p.shown[1].text == texts::kReadOnlyDestination;
        return (!copied && !moved && messages) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(a), "a");
    EXPECT_TRUE(NamesIn(dir / "dest").empty());
}

TEST_F(CopyMoveTest, ANameTooLongForTheDestinationShowsTheInvalidNameMessage)
{
    const std::string a = dir.MakeFileWith("src/a", "a");
    // A destination whose full path is longer than the kernel accepts in one call.
    std::string deep = dir.Path();
    // Twenty-one levels of 200 characters plus their separators add 4,221 bytes to the path, past
    // the 4,096 bytes Linux takes in a single path. mkdirat and openat build it one level at a
    // time relative to a descriptor.
    const std::string level(200, 'd');
    int fd = ::open(deep.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 21; ++i) {
        ::mkdirat(fd, level.c_str(), 0755);
        const int next = ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        deep += "/" + level;
    }
    ::close(fd);

    // The file name itself is short, yet the too-long destination path is reported with the
    // invalid-name message and the source is left as it was.
    EXPECT_FALSE(ops.CopySelection(Files({a}), deep));
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kInvalidName}));
    EXPECT_EQ(ReadAll(a), "a");
}

TEST_F(CopyMoveTest, ASourceRemovedMidwayIsPassedOverAndNothingElseIsLost)
{
    const std::string a = dir.MakeFileWith("src/a", "a");
    const std::string b = dir.MakeFileWith("src/b", "b");
    const std::string c = dir.MakeFileWith("src/c", "c");
    dir.MakeDir("dest");
    // When a starts, b is removed. That happens after the selection was taken but before b's turn
    // comes.
    progress.onStart = [&](const std::string& path) {
        if (path == a)
            ::unlink(b.c_str());
    };

    // A missing source is passed over silently. The move still returns true, asks no replace
    // question, and carries a and c.
    EXPECT_TRUE(ops.MoveSelection(Files({a, b, c}), dir / "dest"));

    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(replace.asked.empty()) << "nothing to replace: the source is gone";
    EXPECT_EQ(NamesIn(dir / "dest"), (std::vector<std::string>{"a", "c"}));
}

TEST_F(CopyMoveTest, ADotFileInsideAMovedTreeMovesWithIt)
{
    // Same file system, destination directory already there: the tree is moved file by file.
    dir.MakeFileWith("tree/.profile", "dot");
    dir.MakeFileWith("tree/sub/.git/config", "cfg");
    // The existing dest/tree blocks a single rename, so the tree is merged entry by entry and its
    // dot files and nested dot directories must come along.
    dir.MakeFileWith("dest/tree/existing", "x");

    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "tree"), dir / "dest"));

    EXPECT_EQ(ReadAll(dir / "dest/tree/.profile"), "dot");
    EXPECT_EQ(ReadAll(dir / "dest/tree/sub/.git/config"), "cfg");
    EXPECT_EQ(ReadAll(dir / "dest/tree/existing"), "x");
    EXPECT_FALSE(Exists(dir / "tree"));
}

TEST_F(CopyMoveTest, AnEmptyDirectoryIsCopiedAndMoved)
{
    dir.MakeDir("empty");
    dir.MakeDir("dest");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "empty"), dir / "dest"));
    EXPECT_TRUE(NamesIn(dir / "dest/empty").empty());
    // The same empty directory is later moved into other, so the test also shows that a directory
    // without entries can be renamed away from its source.
    dir.MakeDir("other");
    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "empty"), dir / "other"));
    EXPECT_TRUE(Exists(dir / "other/empty"));
    EXPECT_FALSE(Exists(dir / "empty"));
}

TEST_F(CopyMoveTest, SymbolicLinksAreCopiedAsLinksAndALoopEnds)
{
    dir.MakeFileWith("tree/file", "f");
    ::symlink(".", (dir / "tree/self").c_str());
    ::symlink("..", (dir / "tree/up").c_str());
    ::symlink("/nonexistent/target", (dir / "tree/dangling").c_str());
    // self points to the tree and up to its parent, so following either would recurse without end.
    // dangling points nowhere, so only copying links as links succeeds.
    dir.MakeDir("dest");

    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "dest"));

    EXPECT_EQ(NamesIn(dir / "dest/tree"), (std::vector<std::string>{"dangling", "file", "self", "up"}));
    char target[64] = {};
    // readlink does not null-terminate the buffer. The zeroed buffer of 64 bytes, read with at
    // most 63, keeps the result a valid C string.
    ASSERT_GT(::readlink((dir / "dest/tree/self").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, ".");
    struct stat st {};
    ::lstat((dir / "dest/tree/dangling").c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(CopyMoveTest, NamesThatAreNotUtf8AreCopiedAndMoved)
{
    // A name made of bytes that are not valid UTF-8. It must pass through copy and move unchanged
    // as a byte string.
    const std::string name = "caf\xe9-\xff.txt";
    const std::string src = dir.MakeFileWith("src/" + name, "bytes");
    dir.MakeDir("copy");
    dir.MakeDir("moved");
    EXPECT_TRUE(ops.CopySelection(Files({src}), dir / "copy"));
    EXPECT_TRUE(ops.MoveSelection(Files({src}), dir / "moved"));
    EXPECT_EQ(ReadAll(dir / ("copy/" + name)), "bytes");
    EXPECT_EQ(ReadAll(dir / ("moved/" + name)), "bytes");
    EXPECT_FALSE(Exists(src));
}

TEST_F(CopyMoveTest, TheWorkIsCountedFirstAndCancelWhileCountingStopsBeforeAnyFile)
{
    for (int i = 0; i < 300; ++i)
        dir.MakeFileWith("tree/f" + std::to_string(i), "12345");
    dir.MakeDir("dest");
    EXPECT_TRUE(ops.CopySelection(Directory(dir / "tree"), dir / "dest"));
    // Totals are counted before any file is copied: 300 files of 5 bytes each give the pair {300,
    // 1500}.
    EXPECT_EQ(progress.total, (std::pair<uint64_t, uint64_t> {300, 1500}));
    EXPECT_EQ(progress.finished, 300);

    dir.MakeDir("dest2");
    // Cancel is raised while counting, and the recorder stops the count at 256 files, which is 256
    // × 5 = 1,280 bytes. No file is started and only the stopped message is shown.
    progress.cancelWhileCounting = true;
    progress.started.clear();
    prompter.shown.clear();
    EXPECT_FALSE(ops.CopySelection(Directory(dir / "tree"), dir / "dest2"));
    EXPECT_EQ(progress.total, (std::pair<uint64_t, uint64_t> {256, 1280})) << "the count stopped where Cancel came";
    EXPECT_TRUE(progress.started.empty());
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kCopyStopped}));
}

TEST_F(CopyMoveTest, StoppingATreeSaysSoAndLosesNothing)
{
    for (const bool copy : {true, false}) {
        TempDir d;
        for (const char* n : {"a", "b", "c", "d"})
            d.MakeFileWith(std::string("tree/") + n, n);
        d.MakeDir("dest/tree"); // an existing target: the tree goes file by file, not in one rename
        prompter.shown.clear();
        progress.started.clear();
        // Cancel while the second file starts: a copy abandons that file between its chunks, a move
        // (one rename) finishes it; either way nothing after it is touched.
        progress.cancelAtFile = 1;

        const SelectionSet tree = Directory(d / "tree");
        // The same tree and the same cancel point are used for both operations. A copy leaves 1
        // target name and all 4 sources, while a move leaves 2 targets and 2 sources.
        EXPECT_FALSE(copy ? ops.CopySelection(tree, d / "dest") : ops.MoveSelection(tree, d / "dest"));

        EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{copy ? texts::kCopyStopped : texts::kMoveStopped}));
        EXPECT_EQ(prompter.shown[0].caption, "Message");
        EXPECT_EQ(NamesIn(d / "dest/tree").size(), copy ? 1u : 2u);
        EXPECT_EQ(NamesIn(d / "tree").size(), copy ? 4u : 2u);
    }
}

TEST_F(CopyMoveTest, ACrossDeviceMoveStoppedHalfWayKeepsTheSourceAndLeavesNoTarget)
{
    // The target is made under /dev/shm, outside the temporary directory, so that it lies on
    // another file system. The test removes it itself at the end.
    const std::string dest = "/dev/shm/" + FileNameOfPath(dir.Path()) + "-dest";
    ASSERT_EQ(::mkdir(dest.c_str(), 0700), 0);
    const std::string big = dir.MakeFileWith("src/big", Pattern(24u << 20, 9));
    const std::string small = dir.MakeFileWith("src/small", "s");
    progress.cancelAfterBytes = 1;
    prompter.script = {Prompter::Answer::Yes};

    // Across file systems a move copies and then deletes. Stopping inside big keeps both sources,
    // and small is not moved either, so the target directory stays empty.
    EXPECT_FALSE(ops.MoveSelection(Files({big, small}), dest));
    EXPECT_EQ(ReadAll(big), Pattern(24u << 20, 9));
    EXPECT_TRUE(NamesIn(dest).empty());

    // Setting the cancel point to 0 turns the cancel off, so the same move now completes and
    // removes both sources.
    progress.cancelAfterBytes = 0;
    EXPECT_TRUE(ops.MoveSelection(Files({big, small}), dest));
    EXPECT_EQ(ReadAll(dest + "/big"), Pattern(24u << 20, 9));
    EXPECT_FALSE(Exists(big));
    EXPECT_FALSE(Exists(small));

    ::unlink((dest + "/big").c_str());
    ::unlink((dest + "/small").c_str());
    ::rmdir(dest.c_str());
}

TEST_F(CopyMoveTest, ACrossDeviceTreeMoveCarriesEverything)
{
    const std::string dest = "/dev/shm/" + FileNameOfPath(dir.Path()) + "-tree";
    ASSERT_EQ(::mkdir(dest.c_str(), 0700), 0);
    dir.MakeFileWith("tree/.dot", "d");
    dir.MakeFileWith("tree/sub/f", Pattern(5000, 1));
    ::symlink("sub/f", (dir / "tree/link").c_str());

    EXPECT_TRUE(ops.MoveSelection(Directory(dir / "tree"), dest));

    EXPECT_EQ(ReadAll(dest + "/tree/sub/f"), Pattern(5000, 1));
    EXPECT_EQ(ReadAll(dest + "/tree/.dot"), "d");
    // The relative link sub/f is carried as a link. Read through its new place, it reaches the
    // moved file.
    EXPECT_EQ(ReadAll(dest + "/tree/link"), Pattern(5000, 1)) << "the link still points inside";
    EXPECT_FALSE(Exists(dir / "tree"));
    std::filesystem::remove_all(dest);
}

TEST(CopyMoveEnable, CommandsEnabledByWhatIsSelectedAndTheDestination)
{
    struct Case {
        std::vector<std::string> files;
        std::string directory; // selected directory, when no files
        bool root;
        std::string destination;
        bool enabled;
    };
    // The table shows that a selection of files is disabled for its own directory, with or without
    // a trailing slash, and for any directory above it. A selected directory is disabled only for
    // itself. Paths are compared by whole components, so /r/A/BC and /r/a count as different.
    const Case cases[] = {
        {{"/r/A/B/x.txt"}, "", false, "/r/A", false},
        {{"/r/A/B/x.txt"}, "", false, "/r/A/B", false},
        {{"/r/A/B/x.txt"}, "", false, "/r/A/B/", false},
        {{"/r/A/B/x.txt"}, "", false, "/r", false},
        {{"/r/A/B/x.txt"}, "", false, "/r/X", true},
        {{"/r/A/B/x.txt"}, "", false, "/r/A/BC", true},
        {{"/r/A/B/x.txt"}, "", false, "/r/A/B/sub", true},
        {{"/r/A/B/x.txt"}, "", false, "/r/a", true}, // another directory on a case-sensitive system
        {{}, "/r/A", false, "/r/A", false},
        {{}, "/r/A", false, "/r/A/", false},
        {{}, "/r/A", false, "/r/a", true},
        {{}, "/r/A", false, "/r", true},
        {{}, "/r/A", false, "/r/A/sub", true},
        {{}, "/r", true, "/r/X", false},
        {{}, "", false, "/r/X", false},
    };
    for (const Case& c : cases) {
        SelectionSet s;
        s.paths = c.files;
        if (!c.directory.empty()) {
            (c.root ? s.driveSelected : s.directorySelected) = true;
            s.selectedDirectory = c.directory;
        }
        EXPECT_EQ(CopyMove::CanCopyOrMove(s, c.destination), c.enabled)
            << (c.files.empty() ? c.directory : c.files[0]) << " -> " << c.destination;
    }
}
