// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTime.h"
#include "DriveTree.h"
#include "EntryOrder.h"
#include "FileFilterForm.h"
#include "Profile.h"
#include "SelectedItemsForm.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "SortOrderForm.h"
#include "TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace virlo;
using test::FileText;

// The form starts from an existing filter. The date, five hours past a local midnight, splits into
// month, day and year, and 2048 bytes show as sizeK 2 (2048 / 1024). Apply rebuilds the filter
// from these fields, so the date comes back as that day's midnight and the size as 2 * 1024 =
// 2048.
TEST(FileFilterForm, OpensWithTheViewsFilterAndAppliesMidnight)
{
    // The form keeps only the calendar day, so Apply must drop the five-hour offset added below.
    const std::time_t midnight = LocalMidnight(2019, 7, 4);
    const FileFilter current {FileFilter::kLargerThan, midnight + 5 * 3600, 2048, "DOC"};
    const FileFilterForm form(current);
    EXPECT_EQ(form.mode, FileFilter::kLargerThan);
    EXPECT_EQ(form.month, 7);
    EXPECT_EQ(form.day, 4);
    EXPECT_EQ(form.year, 2019);
    EXPECT_EQ(form.sizeK, 2);
    EXPECT_EQ(form.extension, "DOC");

    FileFilter applied;
    // Apply returns true when every field is in range, and only then does it write the filter
    // passed in.
    ASSERT_TRUE(form.Apply(applied));
    EXPECT_EQ(applied.mode, FileFilter::kLargerThan);
    EXPECT_EQ(applied.date, midnight);
    EXPECT_EQ(applied.size, 2048);
    EXPECT_EQ(applied.extension, "DOC");
}

// Defaults rewrites only the form's own fields: mode kNone, size 0, extension "TXT" and the
// calendar day of the time it is given. The view keeps its values until Apply copies the form into
// it.
TEST(FileFilterForm, DefaultsLeaveTheRecordAlone)
{
    const FileFilter current {FileFilter::kExtension, LocalMidnight(2001, 1, 2), 1024, "C"};
    FileFilter view = current;
    FileFilterForm form(view);
    // This is eight in the morning of 2024-03-09. Defaults keeps only the day, so Apply yields
    // that day's midnight, not the time passed in.
    const std::time_t now = LocalMidnight(2024, 3, 9) + 8 * 3600;
    form.Defaults(now);
    EXPECT_EQ(form.mode, FileFilter::kNone);
    EXPECT_EQ(form.sizeK, 0);
    EXPECT_EQ(form.extension, "TXT");
    EXPECT_EQ(form.year, 2024);
    EXPECT_EQ(form.month, 3);
    EXPECT_EQ(form.day, 9);
    EXPECT_EQ(view.mode, current.mode); // nothing reaches the view before Apply
    ASSERT_TRUE(form.Apply(view));
    EXPECT_EQ(view.mode, FileFilter::kNone);
    EXPECT_EQ(view.date, LocalMidnight(2024, 3, 9));
    EXPECT_EQ(view.size, 0);
}

// RangeError returns the message the dialog shows for a bad field, or an empty string. Apply
// succeeds exactly when it is empty and leaves the view untouched otherwise. Each case breaks one
// field or sits on an edge: 29 February fails in 2019 but passes in 2020, April stops at 30, and
// 1990, 2099, 31 December and sizeK 32767 are accepted.
TEST(FileFilterForm, OutOfRangeFieldsKeepTheDialogOpen)
{
    struct Case {
        int month, day, year, sizeK;
        std::string message;
    } cases[] = {
        {13, 1, 2000, 0, "Please enter an integer between 1 and 12."},
        {0, 1, 2000, 0, "Please enter an integer between 1 and 12."},
        {1, 32, 2000, 0, "Please enter an integer between 1 and 31."},
        {1, 0, 2000, 0, "Please enter an integer between 1 and 31."},
        {1, 1, 1989, 0, "Please enter an integer between 1990 and 2099."},
        {1, 1, 2100, 0, "Please enter an integer between 1990 and 2099."},
        {2, 29, 2019, 0, "Please enter a day between 1 and 28 for this month."},
        {4, 31, 2019, 0, "Please enter a day between 1 and 30 for this month."},
        {1, 1, 2000, -1, "Please enter an integer between 0 and 32767."},
        {1, 1, 2000, 32768, "Please enter an integer between 0 and 32767."},
        {2, 29, 2020, 32767, ""},
        {12, 31, 1990, 0, ""},
        {1, 1, 2099, 0, ""},
    };
    // These values differ from every case, so a failed Apply that wrote anything shows up in the
    // checks below.
    const FileFilter original {FileFilter::kSmallerThan, 12345, 4096, "ABC"};
    for (const Case& c : cases) {
        FileFilterForm form(original);
        // The form's mode differs from the original's, so a failed Apply that still copied the
        // mode would be seen.
        form.mode = FileFilter::kLaterThan;
        form.month = c.month;
        form.day = c.day;
        form.year = c.year;
        form.sizeK = c.sizeK;
        FileFilter view = original;
        EXPECT_EQ(form.RangeError(), c.message);
        EXPECT_EQ(form.Apply(view), c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(view.date, LocalMidnight(c.year, c.month, c.day));
            // The product is taken in 64 bits; the top case gives 32767 * 1024 = 33553408 bytes.
            EXPECT_EQ(view.size, int64_t {c.sizeK} * 1024);
        } else {
            EXPECT_EQ(view.mode, original.mode) << c.message;
            EXPECT_EQ(view.date, original.date);
        }
    }
}

// Apply cuts the extension to its first three characters and keeps shorter ones, the empty one
// included, as typed. The last case is seven bytes whose first six form three characters, and
// those six are kept, so the limit counts characters, not bytes.
TEST(FileFilterForm, ExtensionKeepsAtMostThreeCharacters)
{
    FileFilterForm form(FileFilter {});
    // Apply writes nothing unless the date fields pass RangeError, so the year is put in range
    // before the extension cases run.
    form.year = 2000;
    FileFilter view;
    for (const auto& [typed, kept] : std::vector<std::pair<std::string, std::string>> {
             {"ABCD", "ABC"}, {"h", "h"}, {"", ""}, {"\xC3\xA4\xC3\xB6\xC3\xBCx", "\xC3\xA4\xC3\xB6\xC3\xBC"}}) {
        form.extension = typed;
        ASSERT_TRUE(form.Apply(view));
        EXPECT_EQ(view.extension, kept);
    }
}

// The form starts from settings.fileSortOrder. Defaults changes only the form, while Apply stores
// the order in the settings and in the profile's OPTIONS section.
TEST(SortOrderForm, ApplyWritesTheProfileAndTheRecordDefaultsNeither)
{
    test::TempDir dir;
    // The profile has a comment and a second key, so the last check shows Apply rewrites only the
    // FILESORTORDER value and keeps the rest of the file.
    Profile profile(dir.MakeFileWith("VIRLO.INI", "; mine\n[OPTIONS]\nHIDDEN=1\nFILESORTORDER=3\n"));
    Settings settings;
    settings.fileSortOrder = 3;
    SortOrderForm form(settings);
    EXPECT_EQ(form.order, 3);
    form.Defaults();
    EXPECT_EQ(form.order, 0);
    EXPECT_EQ(settings.fileSortOrder, 3);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), 3);

    form.order = 2;
    form.Apply(settings, profile);
    EXPECT_EQ(settings.fileSortOrder, 2);
    EXPECT_EQ(FileText(profile.FilePath()), "; mine\n[OPTIONS]\nHIDDEN=1\nFILESORTORDER=2\n");
}

// The dialog's logic over a real directory: a.txt (3 bytes), B.txt (1), c.txt (2), .hidden, a
// FIFO (system) and a subdirectory, opened as the last node; a real profile.
class SelectedItemsFormTest : public ::testing::Test {
protected:
    // Sizes 3, 1 and 2 give the size order B, c, a that later tests rely on. The root is read and
    // its entry d opened, so d becomes the last node, whose entries the form lists.
    void SetUp() override
    {
        dir.MakeFile("d/a.txt", 3);
        dir.MakeFile("d/B.txt", 1);
        dir.MakeFile("d/c.txt", 2);
        dir.MakeFile("d/.hidden", 4);
        dir.MakeDir("d/sub");
        // mkfifo returns 0 on success. The FIFO is the entry that the hidden and system settings
        // treat as a system file.
        ASSERT_EQ(::mkfifo((dir / "d/fifo").c_str(), 0600), 0);
        tree.ResetToRoot(dir.Path());
        tree.OpenEntry(&tree.Root()->entries[0]);
        // The selection starts as the root itself, which the tests see as driveSelected and as the
        // Drive row of list B.
        selection.SelectRoot(&tree, tree.RootPath());
    }
    std::vector<std::string> Names(const std::vector<FileEntry*>& entries) const
    {
        std::vector<std::string> names;
        for (const FileEntry* e : entries)
            names.emplace_back(e->Name());
        return names;
    }
    // Searches only the last node, the directory the form shows; a missing name gives nullptr.
    FileEntry* Entry(const std::string& name) const
    {
        for (FileEntry& e : tree.Last()->entries)
            if (e.Name() == name)
                return &e;
        return nullptr;
    }
    // Builds the absolute path of a file in d, the form in which the selection stores paths.
    std::string PathOf(const std::string& name) const { return dir / ("d/" + name); }

    test::TempDir dir;
    Profile profile {dir / "VIRLO.INI"};
    Settings settings;
    DriveTree tree;
    SelectionSet selection;
    // Declared after the members it is built from, so they are constructed first.
    SelectedItemsForm form {settings, profile, selection, tree};
};

// AllFiles filters the last node's files by the hidden and system settings as they stand at each
// call. Name order ignores case (a, B, c). In size order the FIFO comes first and the 4-byte
// .hidden comes last.
TEST_F(SelectedItemsFormTest, ListAHoldsTheVisibleFilesInTheCurrentOrder)
{
    EXPECT_EQ(Names(form.AllFiles()), (std::vector<std::string> {"a.txt", "B.txt", "c.txt"}));
    settings.hidden = 1;
    settings.system = 1;
    EXPECT_EQ(Names(form.AllFiles()), (std::vector<std::string> {".hidden", "a.txt", "B.txt", "c.txt", "fifo"}));
    // SetSortOrder also writes FILESORTORDER to the profile, as the next check reads back.
    form.SetSortOrder(kSortBySize);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), kSortBySize);
    EXPECT_EQ(form.SortOrder(), kSortBySize);
    EXPECT_EQ(Names(form.AllFiles()), (std::vector<std::string> {"fifo", "B.txt", "c.txt", "a.txt", ".hidden"}));
}

// A plain click toggles the entry's mark and its path in the selection together. The first file
// chosen replaces the root selection.
TEST_F(SelectedItemsFormTest, ClicksToggleMarksAndTheSet)
{
    FileEntry* a = Entry("a.txt");
    form.Click(*a, false, form.AllFiles());
    EXPECT_TRUE(a->selected);
    EXPECT_FALSE(selection.driveSelected); // the root selection went first
    EXPECT_EQ(selection.paths, std::vector<std::string> {PathOf("a.txt")});
    ASSERT_EQ(form.SelectedItems().size(), 1u);
    EXPECT_EQ(form.SelectedItems()[0].kind, SelectedItemsForm::Item::Kind::File);

    form.Click(*a, false, form.AllFiles());
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(selection.paths.empty());

    // A shift-click extends to the nearest marked file of list A.
    form.Click(*a, false, form.AllFiles());
    // a.txt is the nearest marked file in list A, so B.txt, which lies between, is marked too. The
    // clicked file's path goes in before the filled-in range.
    form.Click(*Entry("c.txt"), true, form.AllFiles());
    EXPECT_TRUE(Entry("B.txt")->selected);
    EXPECT_EQ(selection.paths, (std::vector<std::string> {PathOf("a.txt"), PathOf("c.txt"), PathOf("B.txt")}));
}

// The range is taken over the list passed in, not over the node. In size order (B, c, a) c lies
// between B and a; in the node's name order (a, B, c) nothing does.
TEST_F(SelectedItemsFormTest, ShiftClickRangesFollowListAsOrder)
{
    form.SetSortOrder(kSortBySize); // B.txt (1), c.txt (2), a.txt (3); the node stays in name order
    const auto shown = form.AllFiles();
    form.Click(*Entry("B.txt"), false, shown);
    form.Click(*Entry("a.txt"), true, shown);
    EXPECT_TRUE(Entry("c.txt")->selected);
    EXPECT_EQ(selection.paths.size(), 3u);
}

// B, d and f are marked. A shift-click on the marked d clears d but still fills toward the nearest
// marks on both sides, adding c (toward B) and e (toward f). The set drops d's path and appends c
// and e after B and f.
TEST_F(SelectedItemsFormTest, AShiftClickThatClearsAnEntryStillAddsTheRange)
{
    for (const char* name : {"d.txt", "e.txt", "f.txt", "g.txt"})
        dir.MakeFile(std::string("d/") + name, 1);
    tree.RereadAll();
    const auto shown = form.AllFiles(); // a B c d e f g
    for (const char* name : {"B.txt", "d.txt", "f.txt"})
        form.Click(*Entry(name), false, shown);
    form.Click(*Entry("d.txt"), true, shown);
    std::vector<std::string> marked;
    for (const FileEntry* e : shown)
        if (e->selected)
            marked.emplace_back(e->Name());
    EXPECT_EQ(marked, (std::vector<std::string> {"B.txt", "c.txt", "e.txt", "f.txt"}));
    EXPECT_EQ(selection.paths, (std::vector<std::string> {PathOf("B.txt"), PathOf("f.txt"), PathOf("c.txt"), PathOf("e.txt")}));

    // A range replaces a selected directory even when the click cleared its entry.
    selection.SelectPath(PathOf("sub"));
    // The shift-click clears c, then fills between the marks on either side, B and e. Only d lies
    // there, so it becomes the whole selection and the directory is dropped.
    form.Click(*Entry("c.txt"), true, shown);
    EXPECT_FALSE(selection.directorySelected);
    EXPECT_EQ(selection.paths, std::vector<std::string> {PathOf("d.txt")}); // between B.txt and e.txt
}

// List B's rows follow the selection. The root alone is a Drive row with its path as text, and a
// selected directory is one Folder row. Otherwise there is one row per path, with its kind taken
// from what the path names on disk.
TEST_F(SelectedItemsFormTest, ListBShowsTheRootOrDirectoryAlone)
{
    ASSERT_EQ(form.SelectedItems().size(), 1u);
    EXPECT_EQ(form.SelectedItems()[0].text, tree.RootPath());
    EXPECT_EQ(form.SelectedItems()[0].kind, SelectedItemsForm::Item::Kind::Drive);
    selection.SelectPath(PathOf("sub"));
    EXPECT_EQ(form.SelectedItems()[0].kind, SelectedItemsForm::Item::Kind::Folder);
    selection.Clear();
    selection.paths = {PathOf("sub"), PathOf("c.txt")}; // a dropped directory shows as a folder
    EXPECT_EQ(form.SelectedItems()[0].kind, SelectedItemsForm::Item::Kind::Folder);
    EXPECT_EQ(form.SelectedItems()[1].kind, SelectedItemsForm::Item::Kind::File);
}

// Deselect takes a row of list B; rows outside the list, whether -1 or past the end, change
// nothing. SelectAll adds the files the hidden and system settings allow but marks every file of
// the node, so the FIFO is marked without being added. ClearAll empties the set and clears every
// mark.
TEST_F(SelectedItemsFormTest, DeselectClearAllAndSelectAll)
{
    form.Deselect(-1); // nothing chosen in list B: nothing changes
    EXPECT_TRUE(selection.driveSelected);
    form.Deselect(0); // the root taken out of the list really leaves the set
    EXPECT_FALSE(selection.driveSelected);
    EXPECT_EQ(selection.Summary(), std::make_pair(0, 0));

    settings.hidden = 1;
    form.SelectAll();
    std::vector<std::string> expected {PathOf(".hidden"), PathOf("a.txt"), PathOf("B.txt"), PathOf("c.txt")};
    // Both lists are sorted because only which paths are held is checked, not their order.
    std::vector<std::string> got = selection.paths;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected); // hidden files with HIDDEN 1, no system files with SYSTEM 0
    EXPECT_TRUE(Entry("fifo")->selected); // every file still gets its mark
    EXPECT_FALSE(Entry("sub")->selected);

    // The path is read before Deselect removes it.
    const std::string second = selection.At(1);
    form.Deselect(1);
    EXPECT_EQ(selection.paths.size(), 3u);
    EXPECT_EQ(std::count(selection.paths.begin(), selection.paths.end(), second), 0);
    // The entry is found by the part of the path after its last slash.
    EXPECT_FALSE(Entry(second.substr(second.rfind('/') + 1))->selected);
    form.Deselect(7); // no such row
    EXPECT_EQ(selection.paths.size(), 3u);

    form.ClearAll();
    EXPECT_TRUE(selection.paths.empty());
    for (FileEntry& e : tree.Last()->entries)
        EXPECT_FALSE(e.selected) << e.Name();
}
