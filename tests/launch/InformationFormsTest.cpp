// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"
#include "CreateDirectoryForm.h"
#include "DirectoryInformationForm.h"
#include "DriveTree.h"
#include "FileInformationForm.h"
#include "InformationText.h"
#include "LaunchTexts.h"
#include "Launcher.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// lstat does not follow links, so a dangling symlink still counts as existing.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Checks only the owner's write bit, not whether this process may actually write.
bool OwnerCanWrite(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}

// The fixture keeps the associations in a temporary INI file. The starter records launches instead
// of running them, and the tree is read from dir/root.
struct FormsTest : ::testing::Test {
    TempDir dir;
    ClassesStore classes{dir / "classes.ini"};
    RecordingStarter starter;
    ScriptedPrompter prompter;
    Launcher launcher{classes, starter};
    DriveTree tree;

    // Reads the tree from `root` (a subdirectory of the temporary directory), opening `open` below it.
    void Read(const std::string& open = "")
    {
        ::chmod(dir.Path().c_str(), 0755);
        // Resets the tree to "root" and optionally opens one entry. Entry then searches the last
        // opened node and RootEntry the root; both return nullptr when no entry has that name.
        tree.ResetToRoot(dir / "root");
        if (!open.empty())
            tree.OpenEntry(Entry(open));
    }
    FileEntry* Entry(const std::string& name) const
    {
        for (FileEntry& e : tree.Last()->entries)
            if (e.Name() == name)
                return &e;
        return nullptr;
    }
    FileEntry* RootEntry(const std::string& name) const
    {
        for (FileEntry& e : tree.Root()->entries)
            if (e.Name() == name)
                return &e;
        return nullptr;
    }
};

} // namespace

// The first Ok creates the directory silently. The second fails because the directory now exists,
// shows the message, and keeps the typed name.
TEST_F(FormsTest, CreateDirectoryOnceThenTheMessage)
{
    dir.MakeDir("root");
    CreateDirectoryForm form(dir / "root");
    form.name = "new dir";
    EXPECT_TRUE(form.Ok(prompter));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "root/new dir"));
    EXPECT_TRUE(prompter.shown.empty());

    EXPECT_FALSE(form.Ok(prompter)); // it exists now
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "VIRLO could not create this directory, either because the name contains "
                                      "invalid charactors, or because the directory already exists.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
    EXPECT_EQ(form.name, "new dir");
}

// With TZ set to UTC, times from 1901 through 2099 get text; 1900, 2100 and kNoFileTime give
// nullopt.
TEST(InformationText, DatesKilobytesAndMissingTimes)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(FileTimeText(1709647620), "Tue Mar 05, 2024, 14:07");
    EXPECT_EQ(FileTimeText(-2208988800), std::nullopt); // 1900
    EXPECT_EQ(FileTimeText(4102444800), std::nullopt);  // 2100
    EXPECT_EQ(FileTimeText(kNoFileTime), std::nullopt);
    EXPECT_EQ(FileTimeText(0), "Thu Jan 01, 1970, 00:00"); // the epoch is a time like any other
    EXPECT_EQ(FileTimeText(-2177452800), "Tue Jan 01, 1901, 00:00");
    EXPECT_EQ(FileTimeText(4102444799), "Thu Dec 31, 2099, 23:59");
    // Kilobytes are bytes divided by 1024 and rounded down: 5<<30 is 5368709120 bytes, which gives
    // 5242880, and 2047 bytes gives 1.
    EXPECT_EQ(KiloBytesText(5ull << 30), "5242880");
    EXPECT_EQ(KiloBytesText(2047), "1");
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(FormsTest, FileInformationShowsTheEntry)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 5000 bytes shows as "4" KB because 5000/1024 rounds down.
    dir.MakeFile("root/data.zzq", 5000);
    SetModificationTime(dir / "root/data.zzq", 1709647620);
    const std::string tool = dir.MakeFileWith("root/tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0555);
    ASSERT_TRUE(classes.SetDefaultValue(".zzq", "zzqfile"));
    Read();
    FileEntry* data = Entry("data.zzq");
    FindData facts = data->Facts();
    // Clearing the creation time makes the form show the FAT text instead of a date.
    facts.creationTime = kNoFileTime;
    data->SetFacts(facts);

    FileInformationForm form(tree, *data, launcher, prompter);
    EXPECT_EQ(form.name, "data.zzq");
    EXPECT_EQ(form.ShortName(), "");
    EXPECT_EQ(form.SizeBytes(), "5000");
    EXPECT_EQ(form.SizeKiloBytes(), "4");
    EXPECT_EQ(form.FileDate(), "Tue Mar 05, 2024, 14:07");
    EXPECT_EQ(form.CreationDate(), "(Not used in FAT file system)");
    EXPECT_EQ(form.FileType(), "zzqfile");
    EXPECT_EQ(form.IconName(), "");

    // A file last changed at the epoch shows that time, not "no time".
    SetModificationTime(dir / "root/data.zzq", 0);
    Read();
    FileInformationForm epoch(tree, *Entry("data.zzq"), launcher, prompter);
    EXPECT_EQ(epoch.FileDate(), "Thu Jan 01, 1970, 00:00");
    EXPECT_EQ(epoch.LastAccessDate(), "Thu Jan 01, 1970, 00:00");

    // A program, mode 0555, shows its own name as type and icon, and box 2 (read-only) is checked.
    FileInformationForm program(tree, *Entry("tool"), launcher, prompter);
    EXPECT_EQ(program.FileType(), "tool");
    EXPECT_EQ(program.IconName(), "tool");
    EXPECT_EQ(program.boxes.checked, (std::array<bool, 6>{false, false, true, false, false, false}));

    dir.MakeFile("root/x.zzunknown");
    dir.MakeFile("root/App.ICO");
    Read();
    // An .ICO file with no association uses itself, by full path, as the icon.
    EXPECT_EQ(FileInformationForm(tree, *Entry("App.ICO"), launcher, prompter).FileType(), "App.ICO");
    EXPECT_EQ(FileInformationForm(tree, *Entry("App.ICO"), launcher, prompter).IconName(), dir / "root/App.ICO");
    EXPECT_EQ(FileInformationForm(tree, *Entry("x.zzunknown"), launcher, prompter).FileType(),
              "(No association for this type.)");
    ::unsetenv("TZ");
    ::tzset();
}

// Ok with nothing changed is Reject. A change of case alone renames, and box 2 then clears the
// owner write bit and updates the entry.
TEST_F(FormsTest, FileRenameAndAttributesOnTheNewName)
{
    dir.MakeFileWith("root/a.txt", "a");
    Read();
    FileEntry* entry = Entry("a.txt");
    FileInformationForm form(tree, *entry, launcher, prompter);
    EXPECT_EQ(form.Ok(), InformationOutcome::Reject); // nothing changed

    form.name = "A.txt"; // a change of case only is a rename
    form.boxes.checked[2] = true;
    EXPECT_EQ(form.Ok(), InformationOutcome::Accept);
    EXPECT_FALSE(Exists(dir / "root/a.txt"));
    EXPECT_FALSE(OwnerCanWrite(dir / "root/A.txt"));
    EXPECT_EQ(entry->Name(), "A.txt");
    EXPECT_TRUE(entry->IsReadOnly());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FormsTest, FileRenameOntoAnExistingNameOrWithASlashIsRefused)
{
    dir.MakeFileWith("root/a", "a");
    dir.MakeFileWith("root/b", "b");
    dir.MakeDir("root/sub");
    Read();
    FileInformationForm form(tree, *Entry("a"), launcher, prompter);
    // An existing name, a name with a slash, and an empty name each fail, and the file's
    // attributes are left alone because the rename failed first.
    for (const char* name : {"b", "sub/a", ""}) {
        form.name = name;
        form.boxes.checked[2] = true;
        EXPECT_EQ(form.Ok(), InformationOutcome::RenameFailed) << name;
        EXPECT_EQ(form.name, name); // kept, for the user to correct
    }
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>(3, texts::kCannotRenameFile));
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information);
    EXPECT_TRUE(Exists(dir / "root/a"));
    EXPECT_TRUE(OwnerCanWrite(dir / "root/a")); // the attributes waited for the rename
    // Nothing was changed, so Cancel reports Reject.
    EXPECT_EQ(form.Cancel(), InformationOutcome::Reject);
}

TEST_F(FormsTest, RefusedAttributeChangeResetsTheBoxes)
{
    const std::string file = dir.MakeFileWith("root/rootsfile", "x");
    ::chmod((dir / "root").c_str(), 0777);
    Read();
    FileEntry* entry = Entry("rootsfile");
    // The lambda returns distinct codes so the failing step shows in the outer check.
    const int code = RunUnprivileged([&] {
        ScriptedPrompter p;
        FileInformationForm form(tree, *entry, launcher, p);
        form.name = "renamed"; // allowed: the directory is writable by everyone
        form.boxes.checked[2] = true; // refused: the file is someone else's
        // A refused attribute change unchecks the box again, even though the rename succeeded.
        if (form.Ok() != InformationOutcome::AttributesFailed || form.boxes.checked[2])
            return 1;
        if (p.shown.size() != 1 || p.shown[0].text != texts::kCannotChangeAttributes
            || p.shown[0].icon != Prompter::Icon::Exclamation)
            return 2;
        // The rename stands: leaving now still tells the view to refresh.
        return form.Cancel() == InformationOutcome::Accept && entry->Name() == "renamed" ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    // The rename happened, and the file is still writable by its owner.
    EXPECT_TRUE(Exists(dir / "root/renamed"));
    EXPECT_TRUE(OwnerCanWrite(dir / "root/renamed"));
}

// A known association launches, and the recorded arguments hold only the file's path. An unknown
// type fails with the need-association message.
TEST_F(FormsTest, StartProgramLaunchesOrExplains)
{
    dir.MakeFile("root/a.zzq");
    dir.MakeFile("root/b.zzunknown");
    ASSERT_TRUE(classes.SetDefaultValue(".zzq", "zzqfile"));
    ASSERT_TRUE(classes.SetDefaultValue("zzqfile\\shell\\open\\command", "/usr/bin/viewer %1"));
    Read();
    EXPECT_EQ(FileInformationForm(tree, *Entry("a.zzq"), launcher, prompter).StartProgram(),
              InformationOutcome::Accept);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].arguments, std::vector<std::string>{dir / "root/a.zzq"});

    EXPECT_EQ(FileInformationForm(tree, *Entry("b.zzunknown"), launcher, prompter).StartProgram(),
              InformationOutcome::LaunchFailed);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{texts::kNeedAssociation});
}

// Normal files are one (3000 bytes) and two (2000 bytes). That is 5000 bytes, shown as "4" KB; the
// hidden file is not counted in it.
TEST_F(FormsTest, DirectoryInformationCounts)
{
    dir.MakeFile("root/d/one", 3000);
    dir.MakeFile("root/d/two", 2000);
    dir.MakeFile("root/d/.hidden", 4096);
    dir.MakeDir("root/d/sub");
    dir.MakeDir("root/d/.hsub");
    Read("d");
    DirectoryInformationForm form(tree, *tree.Last(), RootEntry("d"), prompter);
    EXPECT_FALSE(form.IsRoot());
    EXPECT_EQ(form.NormalFiles(), 2);
    EXPECT_EQ(form.NormalKiloBytes(), "4");
    EXPECT_EQ(form.HiddenFiles(), 1);
    EXPECT_EQ(form.Subdirectories(), 2); // .hsub too: a hidden subdirectory
    EXPECT_EQ(form.HiddenSubdirectories(), 1);
    EXPECT_EQ(form.SystemFiles(), 0);
    const std::string free = form.FreeSpace();
    // Free space ends with the mount point of the temporary directory.
    EXPECT_TRUE(free.ends_with(" KB Free on " + MountPointOf(dir.Path()))) << free;

    // The root lists no "." and "..": nothing is taken off for them.
    dir.MakeFile("root/plain one", 1);
    dir.MakeFile("root/plain two", 1);
    Read();
    // The root now holds the two new files and directory d, and its normal file count is 2.
    EXPECT_EQ(DirectoryInformationForm(tree, *tree.Root(), nullptr, prompter).NormalFiles(), 2);
}

// The tree holds root, old and inner, and Node(1) is "old". Renaming it must update the paths of
// deeper opened nodes.
TEST_F(FormsTest, DirectoryRenameFollowsTheOpenedChain)
{
    dir.MakeFile("root/old/inner/f");
    dir.MakeDir("root/other");
    Read("old");
    tree.OpenEntry(Entry("inner"));
    FileEntry* entry = RootEntry("old");
    ASSERT_NE(entry, nullptr);

    DirectoryInformationForm form(tree, *tree.Node(1), entry, prompter);
    EXPECT_EQ(form.Ok(), InformationOutcome::Reject);
    form.name = dir / "root/other"; // taken
    // A taken name fails, and unlike the file form the name is reset to the original full path.
    EXPECT_EQ(form.Ok(), InformationOutcome::RenameFailed);
    EXPECT_EQ(form.name, dir / "root/old");
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{texts::kCannotRenameDirectory});

    form.name = dir / "root/Old/"; // case only, with a trailing "/": a rename, attributes ignored
    form.boxes.checked[2] = true;
    EXPECT_EQ(form.Ok(), InformationOutcome::Accept);
    EXPECT_TRUE(OwnerCanWrite(dir / "root/Old"));
    form.RefreshTree();
    // RefreshTree keeps all three nodes, and the last one's path now lies under "Old".
    ASSERT_EQ(tree.NodeCount(), 3u);
    EXPECT_EQ(std::filesystem::path(tree.Last()->path).lexically_normal(),
              std::filesystem::path(dir / "root/Old/inner/").lexically_normal());
    EXPECT_EQ(tree.Last()->entryCount, 3); // ".", ".." and f

    // A bare name stays at the directory's level.
    DirectoryInformationForm again(tree, *tree.Node(1), RootEntry("Old"), prompter);
    EXPECT_EQ(again.name, dir / "root/Old");
    again.name = "new name";
    EXPECT_EQ(again.Ok(), InformationOutcome::Accept);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "root/new name/inner"));
}

TEST_F(FormsTest, DirectoryAttributesAndTheRoot)
{
    dir.MakeDir("root/d");
    Read();
    DirectoryInformationForm root(tree, *tree.Root(), nullptr, prompter);
    EXPECT_TRUE(root.IsRoot());
    // The root shows no attribute boxes, and neither Ok nor a rename changes it.
    EXPECT_EQ(root.boxes.checked, (std::array<bool, 6>{}));
    EXPECT_EQ(root.Ok(), InformationOutcome::Reject);
    root.name = dir / "elsewhere";
    EXPECT_EQ(root.Ok(), InformationOutcome::RenameFailed); // the root never moves away
    EXPECT_TRUE(Exists(dir / "root"));

    tree.OpenEntry(Entry("d"));
    FileEntry* d = RootEntry("d");
    DirectoryInformationForm form(tree, *tree.Last(), d, prompter);
    // Box 2 makes the directory read-only, and the entry still carries its directory bit.
    form.boxes.checked[2] = true;
    EXPECT_EQ(form.Ok(), InformationOutcome::Accept);
    EXPECT_FALSE(OwnerCanWrite(dir / "root/d"));
    EXPECT_TRUE(d->IsReadOnly());
    EXPECT_TRUE(d->HasDirectoryBit());
    ::chmod((dir / "root/d").c_str(), 0755);
}
