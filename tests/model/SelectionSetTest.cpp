// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "SelectionSet.h"
#include "TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace virlo;

namespace {

// A directory of ten files f0..f9 (so entry i is fi) and one subdirectory, read as the tree's root;
// the set is bound to the tree and starts empty.
class SelectionSetTest : public ::testing::Test {
protected:
    // Ten one-byte files and "sub" make the root's entries: f0 to f9 at indices 0 to 9 and "sub"
    // at 10. Clear drops the root that SelectRoot chose, so each test starts with nothing
    // selected.
    void SetUp() override
    {
        for (int i = 0; i < 10; ++i)
            dir.MakeFile("f" + std::to_string(i), 1);
        dir.MakeDir("sub");
        tree.ResetToRoot(dir.Path());
        set.SelectRoot(&tree, tree.RootPath());
        set.Clear();
    }
    FileEntry* At(size_t i) const { return &tree.Root()->entries[i]; }
    std::vector<FileEntry*> Files() const
    {
        std::vector<FileEntry*> files;
        for (size_t i = 0; i < 10; ++i)
            files.push_back(At(i));
        return files;
    }
    std::string PathOf(size_t i) const { return dir / ("f" + std::to_string(i)); }
    std::vector<std::string> Paths(std::initializer_list<int> indices) const
    {
        std::vector<std::string> p;
        for (int i : indices)
            p.push_back(PathOf(static_cast<size_t>(i)));
        return p;
    }
    // Gives the indices of all root entries whose selected flag is set, the subdirectory included.
    std::vector<int> Marked() const
    {
        std::vector<int> marked;
        for (size_t i = 0; i < tree.Root()->entries.size(); ++i)
            if (At(i)->selected)
                marked.push_back(static_cast<int>(i));
        return marked;
    }

    test::TempDir dir;
    DriveTree tree;
    SelectionSet set;
};

} // namespace

TEST_F(SelectionSetTest, AddRangeBetweenAnchors)
{
    // Anchors are entries already marked. AddRange from the clicked f5 adds the entries strictly
    // between it and the nearest anchor below and above. With one anchor it fills only that side;
    // with none it adds nothing.
    struct Case {
        const char* what;
        std::vector<int> anchors;
        std::vector<int> added;
    } cases[] = {
        {"both anchors", {2, 7}, {3, 4, 6}},
        {"only the lower anchor", {2}, {3, 4}},
        {"only the upper anchor", {7}, {6}},
        {"no anchor", {}, {}},
        {"nearest anchors only", {1, 2, 7, 8}, {3, 4, 6}},
    };
    for (const Case& c : cases) {
        tree.RereadAll(); // fresh records: no marks
        set.Clear();
        for (int a : c.anchors)
            At(a)->selected = true;
        At(5)->selected = true; // the click's own mark comes first
        set.AddRange(*At(5), Files());
        std::vector<std::string> expected;
        for (int i : c.added)
            expected.push_back(PathOf(i));
        // The clicked entry itself is never among the added paths, which come in ascending order.
        EXPECT_EQ(set.paths, expected) << c.what;
        for (int i : c.added)
            EXPECT_TRUE(At(i)->selected) << c.what << " " << i;
    }
}

TEST_F(SelectionSetTest, AddRangeSkipsWhatIsNotShown)
{
    At(2)->selected = true;
    At(7)->selected = true;
    std::vector<FileEntry*> shown = Files();
    shown.erase(shown.begin() + 4); // f4 is, say, a hidden file while HIDDEN is 0
    set.AddRange(*At(5), shown);
    // The range is counted over the shown list only, so from anchors 2 and 7 just f3 and f6 are
    // added.
    EXPECT_EQ(set.paths, Paths({3, 6}));
    EXPECT_FALSE(At(4)->selected);
    EXPECT_FALSE(At(10)->selected); // the subdirectory after the files is never in range

    set.paths.clear();
    set.AddRange(*At(10), shown); // a clicked entry that is not shown changes nothing
    EXPECT_TRUE(set.paths.empty());
}

TEST_F(SelectionSetTest, AddKeepsOneKindOfSelection)
{
    set.Add(*At(3));
    set.Add(*At(1));
    // Add returns the path it added.
    EXPECT_EQ(set.Add(*At(3)), PathOf(3)); // no duplicate check
    EXPECT_EQ(set.paths, Paths({1, 3, 3}));
    // Paths stay in name order with the repeat kept. Summary is the pair of directory count and
    // file count.
    EXPECT_EQ(set.Summary(), std::make_pair(0, 3));

    // Adding a directory empties the file list and makes that directory the whole selection.
    EXPECT_EQ(set.Add(*At(10)), dir / "sub");
    EXPECT_TRUE(set.paths.empty());
    EXPECT_TRUE(set.directorySelected);
    EXPECT_FALSE(set.driveSelected);
    EXPECT_EQ(set.selectedDirectory, dir / "sub");
    EXPECT_EQ(set.Summary(), std::make_pair(1, 0));

    // Adding a file in turn clears the directory selection.
    set.Add(*At(0));
    EXPECT_FALSE(set.directorySelected);
    EXPECT_TRUE(set.selectedDirectory.empty());
    EXPECT_EQ(set.paths, Paths({0}));
}

TEST_F(SelectionSetTest, AddInsertsWithoutRegardToCase)
{
    test::TempDir other;
    for (const char* name : {"b", "A", "c", "B"})
        other.MakeFile(name);
    DriveTree t;
    t.ResetToRoot(other.Path());
    SelectionSet s;
    s.SelectRoot(&t, t.RootPath());
    // Inserted in the order b, c, A, B, the paths still come out in case-blind name order.
    for (const char* name : {"b", "c", "A", "B"})
        for (FileEntry& e : t.Root()->entries)
            if (e.Name() == name)
                s.Add(e);
    // "B" does not precede "b", so it goes after it.
    EXPECT_EQ(s.paths, (std::vector<std::string> {other / "A", other / "b", other / "B", other / "c"}));
}

TEST_F(SelectionSetTest, SelectPathAndRoot)
{
    set.Add(*At(0));
    // The root with a trailing separator selects the drive and drops the listed files.
    set.SelectPath(tree.RootPath() + "/");
    EXPECT_TRUE(set.driveSelected);
    EXPECT_FALSE(set.directorySelected);
    EXPECT_TRUE(set.paths.empty());
    set.SelectPath(dir / "sub");
    EXPECT_TRUE(set.directorySelected);
    EXPECT_FALSE(set.driveSelected);
    EXPECT_EQ(set.selectedDirectory, dir / "sub");

    // The root as the view makes it the selection at start: files already listed stay, but the
    // set counts as one directory.
    set.Clear();
    set.Add(*At(0));
    set.SelectRoot(&tree, tree.RootPath());
    EXPECT_EQ(set.paths.size(), 1u);
    EXPECT_EQ(set.Summary(), std::make_pair(1, 0));
    EXPECT_EQ(set.FileCount(), 0);
}

TEST_F(SelectionSetTest, RemovalIsByExactPath)
{
    set.Add(*At(1));
    set.Add(*At(2));
    // "F1" differs from f1 only in case, and removal needs the exact path.
    EXPECT_FALSE(set.RemoveText(dir / "F1"));
    EXPECT_TRUE(set.RemoveEntry(*At(1)));
    EXPECT_FALSE(set.RemoveEntry(*At(1)));
    EXPECT_EQ(set.At(0), PathOf(2));
    // An index past the end gives an empty string, and RemoveAt on it returns false.
    EXPECT_EQ(set.At(1), "");
    EXPECT_FALSE(set.RemoveAt(1));
    EXPECT_TRUE(set.RemoveAt(0));
    EXPECT_TRUE(set.paths.empty());
}

TEST(SelectionSet, AddAllFilesHonoursHiddenAndSystem)
{
    test::TempDir dir;
    dir.MakeFile("d/plain", 1);
    dir.MakeFile("d/.hidden", 1);
    dir.MakeDir("d/.git");
    dir.MakeDir("d/inner");
    ASSERT_EQ(::mkfifo((dir / "d/fifo").c_str(), 0600), 0);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    // Entry 0 is "d", the root's only entry; the expected paths all come from its contents.
    tree.OpenEntry(&tree.Root()->entries[0]);
    SelectionSet set;
    set.SelectRoot(&tree, tree.RootPath());
    set.Clear();
    // With these flags .hidden and plain are added but not the FIFO. With the flags the other way
    // round, the FIFO and plain are added but not .hidden. Directories are never added.
    set.AddAllFiles(false, true);
    // Sorted before comparing, so only which paths were added is checked, not their order.
    std::sort(set.paths.begin(), set.paths.end());
    EXPECT_EQ(set.paths, (std::vector<std::string> {dir / "d/.hidden", dir / "d/plain"}));
    set.paths.clear();
    set.AddAllFiles(true, false);
    std::sort(set.paths.begin(), set.paths.end());
    EXPECT_EQ(set.paths, (std::vector<std::string> {dir / "d/fifo", dir / "d/plain"}));
}
