// SPDX-License-Identifier: GPL-3.0-or-later
#include "Deletion.h"
#include "DriveTree.h"
#include "FileOpsDoubles.h"
#include "FileOpsFixtures.h"
#include "FileOpsTexts.h"
#include "NoProgress.h"
#include "KeyState.h"
#include "ScratchMount.h"
#include "ScriptedPrompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Like the copy tests, each test starts from a fresh temporary directory and fresh doubles.
// deletion is declared after the doubles it takes, and the tree and selection are filled by the
// helpers below.
struct DeletionTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    ScriptedDeletionPrompt confirm;
    KeyState keys;
    RecordingProgress progress;
    Deletion deletion{prompter, confirm, keys, progress};
    Settings settings;
    DriveTree tree;
    SelectionSet selection;

    // Any confirmation the test does not script is answered Yes, so the deletion goes ahead unless
    // a test says otherwise.
    DeletionTest() { prompter.fallback = Prompter::Answer::Yes; }

    // Reads the temporary directory as the tree's root and selects the named files in it.
    void SelectFiles(const std::vector<std::string>& names)
    {
        // Rebuilds the tree with the temporary directory as its only node, then marks each entry
        // whose name matches, both in that node and in the selection.
        tree.ResetToRoot(dir.Path());
        selection.SelectRoot(&tree, dir.Path());
        for (const std::string& name : names)
            for (FileEntry& e : tree.Last()->entries)
                if (e.Name() == name) {
                    e.selected = true;
                    selection.Add(e);
                }
    }
    void SelectDirectory(const std::string& name)
    {
        tree.ResetToRoot(dir.Path());
        selection.SelectRoot(&tree, dir.Path());
        // Selecting a path under the root stands for picking a directory in the tree view, not a
        // set of files.
        selection.SelectPath(dir / name);
    }
    bool InTree(const std::string& name) const
    {
        // Looks only at the entries of the last node, which for these tests is the root read by
        // ResetToRoot.
        for (FileEntry& e : tree.Last()->entries)
            if (e.Name() == name)
                return true;
        return false;
    }
};

} // namespace

// Nothing selected, or only the root, cannot be deleted. A selected directory or any listed file
// can.
TEST_F(DeletionTest, EnabledForFilesOrADirectoryButNeverTheRoot)
{
    SelectionSet s;
    EXPECT_FALSE(Deletion::CanDelete(s));
    s.SelectRoot(&tree, "/r");
    EXPECT_FALSE(Deletion::CanDelete(s));
    s.Clear();
    s.directorySelected = true;
    s.selectedDirectory = "/r/A";
    EXPECT_TRUE(Deletion::CanDelete(s));
    s.Clear();
    s.paths = {"/r/x"};
    EXPECT_TRUE(Deletion::CanDelete(s));
}

TEST_F(DeletionTest, TheQuestionsFollowFiledelAndDirdel)
{
    struct Case {
        int fileDel, dirDel;
        bool directory;
        std::vector<std::string> asked;
    };
    // Only the exact value 1 in fileDel or dirDel asks before deleting, and the file or directory
    // goes either way. The hand-edited values 2, -1 and 7 behave like 0.
    const Case cases[] = {
        {1, 1, false, {texts::kConfirmFilesDelete}},
        {0, 1, false, {}},
        {1, 1, true, {texts::kConfirmDirectoryDelete}},
        {1, 0, true, {}},
        {2, 1, false, {}}, // hand-edited values other than 1 ask nothing
        {-1, 1, false, {}},
        {1, 2, true, {}},
        {0, 7, true, {}},
    };
    for (const Case& c : cases) {
        TempDir d;
        d.MakeFile("f.txt", 1);
        d.MakeFile("sub/g.txt", 1);
        ScriptedPrompter p;
        p.fallback = Prompter::Answer::Yes;
        Deletion del(p, confirm, keys, progress);
        Settings s;
        s.fileDel = c.fileDel;
        s.dirDel = c.dirDel;
        DriveTree t;
        t.ResetToRoot(d.Path());
        SelectionSet sel;
        sel.SelectRoot(&t, d.Path());
        if (c.directory) {
            sel.SelectPath(d / "sub");
        } else {
            // Clearing after SelectRoot drops the root selection, so this case deletes a single
            // listed file and no directory.
            sel.Clear();
            sel.paths = {d / "f.txt"};
        }

        const DeleteOutcome out = del.DeleteSelection(sel, t, nullptr, s);

        std::vector<std::string> asked;
        for (const auto& m : p.shown) {
            asked.push_back(m.text);
            EXPECT_EQ(m.caption, "Confirmation Required");
            EXPECT_EQ(m.buttons, Prompter::Buttons::YesNo);
            EXPECT_EQ(m.icon, Prompter::Icon::Question);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(out.ran && out.succeeded);
        EXPECT_EQ(out.directory, c.directory);
        EXPECT_FALSE(Exists(c.directory ? d / "sub" : d / "f.txt"));
    }
}

TEST_F(DeletionTest, NoToTheQuestionChangesNothing)
{
    dir.MakeFile("f.txt", 1);
    SelectFiles({"f.txt"});
    // Answering No to the first question leaves ran false, and the file, the selection and the
    // tree entry all stay.
    prompter.script = {Prompter::Answer::No};
    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);
    EXPECT_FALSE(out.ran);
    EXPECT_TRUE(Exists(dir / "f.txt"));
    EXPECT_EQ(selection.paths.size(), 1u);
    EXPECT_TRUE(InTree("f.txt"));
}

// With plain deletion, a read-only file stays even though its directory would allow it to be
// removed. The other two go, succeeded is false so no sound plays, and the notice is only flagged
// for later.
TEST_F(DeletionTest, AReadOnlyFileAmongThreeStaysWithOneNoticeAndNoSound)
{
    dir.MakeFile("a.txt", 1);
    dir.MakeFile("b.txt", 1);
    dir.MakeFile("c.txt", 1);
    ::chmod((dir / "b.txt").c_str(), 0444);
    SelectFiles({"a.txt", "b.txt", "c.txt"});

    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.succeeded) << "no deletion sound";
    EXPECT_TRUE(out.filesNotice);
    EXPECT_FALSE(out.directory);
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"b.txt"}));
    EXPECT_FALSE(InTree("a.txt"));
    EXPECT_TRUE(InTree("b.txt"));
    EXPECT_TRUE(selection.paths.empty());
    for (FileEntry& e : tree.Last()->entries)
        EXPECT_FALSE(e.selected);
    // The files are worked through from the last selected to the first.
    EXPECT_EQ(progress.started, (std::vector<std::string>{dir / "c.txt", dir / "b.txt", dir / "a.txt"}))
        << "last first";

    // The notice is shown on request, apart from DeleteSelection, with its own caption and a stop
    // icon.
    prompter.shown.clear();
    deletion.ShowFilesNotice();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, texts::kFilesNotDeleted);
    EXPECT_EQ(prompter.shown[0].caption, "Unable to Delete File");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Stop);
}

TEST_F(DeletionTest, DeletedFilesLeaveTheTreeAndTheSelection)
{
    dir.MakeFile("a.txt", 1);
    dir.MakeFile("b.txt", 1);
    ::symlink("a.txt", (dir / "link").c_str());
    SelectFiles({"a.txt", "link"});
    // a.txt is now listed twice. The second attempt finds it gone and does not count as a failure,
    // and link is removed without touching its target.
    selection.paths.push_back(dir / "a.txt"); // listed twice: deleted once, no failure

    EXPECT_TRUE(deletion.DeleteSelectedFiles(selection, tree));

    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"b.txt"}));
    EXPECT_TRUE(selection.paths.empty());
    EXPECT_FALSE(InTree("a.txt"));
    EXPECT_FALSE(InTree("link"));
    EXPECT_TRUE(InTree("b.txt"));
}

TEST_F(DeletionTest, HiddenAndSystemFilesAreConfirmedOneByOne)
{
    dir.MakeFile("doomed/.hidden", 1);
    ::mkfifo((dir / "doomed/.fifo").c_str(), 0644);
    confirm.fallback = DeletionAnswer::Proceed;
    SelectDirectory("doomed");

    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_TRUE(out.succeeded && out.directory);
    std::vector<std::string> asked = confirm.asked;
    // The order in which a directory's entries are met is not fixed, so the questions are sorted
    // before they are compared.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Your are about to delete a HIDDEN  file.  Please confirm you wish to delete this file: "
                             + dir / "doomed/.hidden",
                         "Your are about to delete a SYSTEM and HIDDEN  file.  Please confirm you wish to delete "
                         "this file: " + dir / "doomed/.fifo",
                     }));
    EXPECT_FALSE(Exists(dir / "doomed"));
    EXPECT_TRUE(selection.paths.empty() && !selection.directorySelected);
}

TEST_F(DeletionTest, ProceedWithoutFurtherConfirmationsSuppressesTheRest)
{
    dir.MakeFile("doomed/.one", 1);
    dir.MakeFile("doomed/.two", 1);
    dir.MakeFile("doomed/sub/.three", 1);
    // The first question's answer silences the rest of this tree. The Cancel fallback would have
    // stopped it if any later question had been asked.
    confirm.script = {DeletionAnswer::ProceedWithoutFurtherConfirmations};
    confirm.fallback = DeletionAnswer::Cancel;

    EXPECT_TRUE(deletion.DeleteTree(dir / "doomed", true));
    EXPECT_EQ(confirm.asked.size(), 1u);
    EXPECT_FALSE(Exists(dir / "doomed"));

    // The next directory delete asks again.
    dir.MakeFile("again/.four", 1);
    confirm.asked.clear();
    // The earlier answer does not outlive its tree: a new DeleteTree asks again and, getting
    // Cancel, keeps the directory.
    EXPECT_FALSE(deletion.DeleteTree(dir / "again", true));
    EXPECT_EQ(confirm.asked.size(), 1u);
}

TEST_F(DeletionTest, AKeptHiddenFileKeepsTheDirectoryAndTheNoticeFollowsTheLayout)
{
    dir.MakeFile("keep/.hidden", 1);
    dir.MakeFile("keep/plain", 1);
    confirm.fallback = DeletionAnswer::Cancel;
    // Turning off the directory question leaves only the per-file questions. The hidden file is
    // kept by Cancel while plain goes.
    settings.dirDel = 0;
    SelectDirectory("keep");

    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_TRUE(out.ran && out.directory);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(NamesIn(dir / "keep"), (std::vector<std::string>{".hidden"}));
    EXPECT_TRUE(prompter.shown.empty()) << "the message waits for the view's layout";
    // After a failed directory delete the tree still holds only its root node and the directory
    // stays selected.
    EXPECT_EQ(tree.NodeCount(), 1u);
    EXPECT_TRUE(selection.directorySelected) << "a failed directory delete keeps the selection";

    // The message is not shown by DeleteSelection but by this later call, and it uses an
    // exclamation icon.
    deletion.ShowOutcomeMessage(out);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, texts::kDirectoryNotDeleted);
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
}

TEST_F(DeletionTest, ReadOnlyFilesAndSubdirectoriesStopTheTreeAtTheFirstThatStays)
{
    dir.MakeFile("tree/sub/locked", 1);
    ::chmod((dir / "tree/sub/locked").c_str(), 0444);
    // A read-only file deep in the tree keeps the tree, and DeleteTree reports false.
    EXPECT_FALSE(deletion.DeleteTree(dir / "tree", true));
    EXPECT_TRUE(Exists(dir / "tree/sub/locked"));
}

TEST_F(DeletionTest, AnEmptyDirectoryGoesWithOnlyTheDirectoryQuestion)
{
    dir.MakeDir("empty");
    SelectDirectory("empty");
    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);
    EXPECT_TRUE(out.succeeded);
    // An empty directory raises only the directory question and nothing one file at a time.
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kConfirmDirectoryDelete}));
    EXPECT_TRUE(confirm.asked.empty());
    EXPECT_FALSE(Exists(dir / "empty"));
}

TEST_F(DeletionTest, LinksAreDeletedAsLinksNeverFollowed)
{
    dir.MakeFile("outside/precious", 5);
    dir.MakeDir("tree");
    ::symlink((dir / "outside").c_str(), (dir / "tree/to-dir").c_str());
    ::symlink((dir / "outside/precious").c_str(), (dir / "tree/to-file").c_str());
    // Both links are removed as links. Neither the linked directory nor the linked file is entered
    // or deleted, so precious keeps its 5 bytes.
    EXPECT_TRUE(deletion.DeleteTree(dir / "tree", true));
    EXPECT_FALSE(Exists(dir / "tree"));
    EXPECT_EQ(ReadAll(dir / "outside/precious").size(), 5u);
}

TEST_F(DeletionTest, ADotDirectoryChosenAmongTheFilesGoesWithItsTree)
{
    dir.MakeFile(".config/app/settings", 1);
    dir.MakeFile("plain", 1);
    SelectFiles({"plain"});
    // A directory listed among the files is removed with everything under it, not refused for
    // being a directory.
    selection.paths.push_back(dir / ".config"); // a directory among the files
    ASSERT_EQ(selection.paths.size(), 2u);
    EXPECT_TRUE(deletion.DeleteSelectedFiles(selection, tree));
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

TEST_F(DeletionTest, ADirectoryWithoutWritePermissionIsNotDeleted)
{
    dir.MakeFile("tree/sub/f", 1);
    ::chmod(dir.Path().c_str(), 0777);
    ::chmod((dir / "tree").c_str(), 0777);
    ::chmod((dir / "tree/sub").c_str(), 0555);
    // Without privileges, the 0555 sub cannot lose its entry, so DeleteTree must return false. The
    // lambda reports that as 0.
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        ScriptedDeletionPrompt c;
        NoProgress none;
        Deletion child(p, c, keys, none);
        return child.DeleteTree(dir / "tree", true) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Exists(dir / "tree/sub/f"));
}

TEST_F(DeletionTest, AFileKeptByItsDirectorysPermissionsSaysSo)
{
    dir.MakeFile("locked/f", 1);
    ::chmod(dir.Path().c_str(), 0777);
    ::chmod((dir / "locked/f").c_str(), 0666);
    ::chmod((dir / "locked").c_str(), 0555);
    // The file itself is writable, but its 0555 directory keeps it, and the notice must be the
    // permission variant of the files-not-deleted text.
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        ScriptedDeletionPrompt c;
        NoProgress none;
        Deletion child(p, c, keys, none);
        SelectionSet chosen;
        chosen.paths = {dir / "locked/f"};
        DriveTree childTree;
        childTree.ResetToRoot(dir.Path());
        if (child.DeleteSelectedFiles(chosen, childTree))
            return 1;
        child.ShowFilesNotice();
        return p.shown.size() == 1 && p.shown[0].text == texts::kFilesNotDeletedPermission ? 0 : 2;
    });
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Exists(dir / "locked/f"));
}

TEST_F(DeletionTest, CancelStopsTheDeletionAndSaysSo)
{
    for (const char* n : {"a", "b", "c", "d"})
        dir.MakeFile(std::string("tree/") + n, 1);
    SelectDirectory("tree");
    // Cancel comes as the second of the four files starts, so two of them remain in the tree.
    progress.cancelAtFile = 1;

    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(NamesIn(dir / "tree").size(), 2u);
    // All four files are counted before any is deleted. The pair's second value stays 0 here.
    EXPECT_EQ(progress.total, (std::pair<uint64_t, uint64_t> {4, 0})) << "counted before the work";
    prompter.shown.clear();
    deletion.ShowOutcomeMessage(out);
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kDeleteStopped}));
}

TEST_F(DeletionTest, NamesThatAreNotUtf8AreDeleted)
{
    // The same bytes, which are not valid UTF-8, used both for a selected file and for a file
    // inside a tree.
    const std::string name = "caf\xe9-\xff.txt";
    dir.MakeFile(name, 3);
    dir.MakeFile("tree/" + name, 3);
    SelectFiles({name});
    EXPECT_TRUE(deletion.DeleteSelectedFiles(selection, tree));
    EXPECT_TRUE(deletion.DeleteTree(dir / "tree", true));
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

namespace {

// Delete with the Trash on, into a home trash inside the test's directory.
struct TrashDeletionTest : DeletionTest {
    // The home trash is taken as Trash under XDG_DATA_HOME, which the constructor points into the
    // test's directory.
    std::string trash = dir / "data/Trash";
    // Read when the member is initialised, before the constructor body changes the variable, so
    // the destructor can put back whatever was there before.
    const char* oldDataHome = std::getenv("XDG_DATA_HOME");

    TrashDeletionTest()
    {
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        settings.trash = 1;
    }
    ~TrashDeletionTest() override
    {
        if (oldDataHome)
            ::setenv("XDG_DATA_HOME", oldDataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    std::vector<std::string> Trashed() const { return NamesIn(trash + "/files"); }
};

} // namespace

TEST_F(TrashDeletionTest, FilesGoToTheTrashButAReadOnlyOneStaysAndEveryTextSaysTrash)
{
    dir.MakeFile("a.txt", 1);
    dir.MakeFile("b.txt", 1);
    dir.MakeFile("c.txt", 1);
    dir.MakeFile("sub/inner", 1);
    ::chmod((dir / "b.txt").c_str(), 0444);
    SelectFiles({"a.txt", "b.txt", "c.txt"});
    // The directory among the files goes to the Trash whole. That makes four progress steps for
    // a.txt, b.txt, c.txt and sub, although b.txt stays behind.
    selection.paths.push_back(dir / "sub"); // a directory among the files

    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kConfirmFilesTrash}));
    EXPECT_TRUE(out.filesNotice);
    EXPECT_EQ(Trashed(), (std::vector<std::string>{"a.txt", "c.txt", "sub"}));
    EXPECT_EQ(NamesIn(trash + "/files/sub"), (std::vector<std::string>{"inner"}));
    // The .trashinfo file must begin with the Trash Info header followed by the original absolute
    // path, as the freedesktop Trash layout has it.
    EXPECT_EQ(FileText(trash + "/info/a.txt.trashinfo").rfind("[Trash Info]\nPath=" + dir / "a.txt\n", 0), 0u);
    EXPECT_TRUE(Exists(dir / "b.txt"));
    EXPECT_TRUE(InTree("b.txt"));
    EXPECT_FALSE(InTree("a.txt"));
    EXPECT_EQ(progress.finished, 4) << "a directory goes in one step";
    prompter.shown.clear();
    deletion.ShowFilesNotice();
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kFilesNotTrashed}));
}

TEST_F(TrashDeletionTest, ADirectoryGoesWholeOrStaysWhole)
{
    // Proceed: the hidden file's question says Trash, and the tree goes in one piece.
    dir.MakeFile("doomed/.hidden", 1);
    dir.MakeFile("doomed/deep/plain", 1);
    SelectDirectory("doomed");
    DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);
    EXPECT_TRUE(out.succeeded && out.directory);
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kConfirmDirectoryTrash}));
    EXPECT_EQ(confirm.asked, (std::vector<std::string>{
                                 "You are about to move a HIDDEN  file to the Trash.  Please confirm you wish to "
                                 "move this file: " + dir / "doomed/.hidden"}));
    EXPECT_FALSE(Exists(dir / "doomed"));
    EXPECT_TRUE(Exists(trash + "/files/doomed/deep/plain"));
    // A directory sent to the Trash is recorded in directorysizes as its size, a space and its
    // name. The size must be the first field of du's output in bytes.
    EXPECT_NE(FileText(trash + "/directorysizes").find(" doomed\n"), std::string::npos);
    const std::string usage = OutputOf("du -s -B1 '" + trash + "/files/doomed'");
    EXPECT_TRUE(FileText(trash + "/directorysizes").starts_with(usage.substr(0, usage.find('\t')) + " "))
        << "the size counted on the check is what du counts";

    // A kept hidden file, or a read-only file, keeps everything where it is.
    for (const bool readOnly : {false, true}) {
        dir.MakeFile("kept/a", 1);
        dir.MakeFile(readOnly ? "kept/deep/locked" : "kept/deep/.hidden", 1);
        if (readOnly)
            ::chmod((dir / "kept/deep/locked").c_str(), 0444);
        confirm.fallback = DeletionAnswer::Cancel;
        SelectDirectory("kept");
        out = deletion.DeleteSelection(selection, tree, nullptr, settings);
        EXPECT_FALSE(out.succeeded);
        EXPECT_TRUE(Exists(dir / "kept/a")) << readOnly;
        EXPECT_FALSE(Exists(trash + "/files/kept"));
        prompter.shown.clear();
        deletion.ShowOutcomeMessage(out);
        EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kDirectoryNotTrashed}));
        ::chmod((dir / "kept/deep/locked").c_str(), 0644);
        std::filesystem::remove_all(dir / "kept");
    }
}

TEST_F(TrashDeletionTest, ADirectoryExchangedWhileItsQuestionIsOpenStaysOutOfTheTrash)
{
    // While the hidden file's question is open, "doomed" is renamed away and another directory, or
    // a link to one, takes its name: neither was checked, so nothing goes to the Trash.
    dir.MakeFile("elsewhere/precious", 1);
    for (const bool link : {false, true}) {
        dir.MakeFile("doomed/.hidden", 1);
        // Runs while the hidden file's question is open. It swaps the checked directory for one
        // that was never checked, either a new directory with an unchecked file or a link to
        // elsewhere.
        confirm.onAsk = [&] {
            std::filesystem::rename(dir / "doomed", dir / "checked");
            if (link)
                std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "doomed");
            else
                dir.MakeFile("doomed/unchecked", 1);
        };
        SelectDirectory("doomed");

        const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

        EXPECT_FALSE(out.succeeded) << link;
        EXPECT_TRUE(Trashed().empty()) << link;
        EXPECT_EQ(std::filesystem::is_symlink(dir / "doomed"), link);
        // Whatever took the name is left alone. The checked directory under its new name keeps its
        // hidden file, and the target of the link is untouched.
        EXPECT_TRUE(Exists(dir / (link ? "doomed/precious" : "doomed/unchecked"))) << "the swapped-in one stays";
        EXPECT_TRUE(Exists(dir / "checked/.hidden"));
        EXPECT_TRUE(Exists(dir / "elsewhere/precious"));
        prompter.shown.clear();
        deletion.ShowOutcomeMessage(out);
        EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kDirectoryNotTrashed}));
        std::filesystem::remove_all(dir / "doomed");
        std::filesystem::remove_all(dir / "checked");
    }
}

TEST_F(TrashDeletionTest, ATreeWithAnotherFileSystemMountedInsideStaysWhole)
{
    dir.MakeFile("tree/plain", 1);
    std::filesystem::create_directories(dir / "tree/deep/mnt");
    test::ScratchMount mount(test::ScratchMount::Kind::Tmpfs, dir / "tree/deep/mnt");
    // The test is skipped when the tmpfs mount cannot be made, for example without the needed
    // privileges.
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Error();
    { std::ofstream(mount / "precious") << "keep"; }
    SelectDirectory("tree");

    // A tree with another file system mounted inside it is not trashed. Both the mounted file and
    // the tree's own file stay where they are.
    const DeleteOutcome out = deletion.DeleteSelection(selection, tree, nullptr, settings);

    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(FileText(mount / "precious"), "keep");
    EXPECT_TRUE(Exists(dir / "tree/plain"));
    EXPECT_FALSE(Exists(trash + "/files/tree"));
}

TEST_F(TrashDeletionTest, WithTheTrashOffNothingGoesThere)
{
    // With the Trash off, the delete question and the deletion itself are the plain ones, and no
    // data directory is ever created.
    settings.trash = 0;
    dir.MakeFile("a.txt", 1);
    SelectFiles({"a.txt"});
    deletion.DeleteSelection(selection, tree, nullptr, settings);
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{texts::kConfirmFilesDelete}));
    EXPECT_FALSE(Exists(dir / "a.txt"));
    EXPECT_FALSE(Exists(dir / "data"));
}
