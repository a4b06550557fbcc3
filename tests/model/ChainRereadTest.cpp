// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChainReread.h"
#include "DriveTree.h"
#include "SelectionSet.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace virlo;
namespace fs = std::filesystem;

namespace {

// A tree on root/A/B with files in each, opened down to B as a click would open it.
class ChainRereadTest : public ::testing::Test {
protected:
    // Builds root/A/B, resets the tree to the root and opens A then B, so nodes 0, 1 and 2 are
    // root, A and B; the removal cases call it again to rebuild from a cleared directory.
    void SetUp() override
    {
        dir.MakeFile("top.txt", 1);
        dir.MakeFile("A/a1.txt", 10);
        dir.MakeFile("A/a2.txt", 20);
        dir.MakeFile("A/B/b1.txt", 100);
        dir.MakeDir("A/B/C");
        dir.MakeDir("other");
        tree.ResetToRoot(dir.Path());
        tree.OpenEntry(tree.EntryAtPath(dir / "A"));
        tree.OpenEntry(tree.EntryAtPath(dir / "A/B"));
        ASSERT_EQ(tree.NodeCount(), 3u);
    }

    // Turns paths relative to the temp directory into the set of changed directories; an empty
    // string stands for the root itself.
    DirectoryChanges Changed(const std::vector<std::string>& relatives) const
    {
        DirectoryChanges changes;
        for (const std::string& r : relatives)
            changes.directories.insert(r.empty() ? dir.Path() : dir / r);
        return changes;
    }

    // Lists the path of every node in chain order, root first.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (size_t i = 0; i < tree.NodeCount(); ++i)
            paths.push_back(tree.Node(i)->path);
        return paths;
    }

    test::TempDir dir;
    DriveTree tree;
};

} // namespace

TEST_F(ChainRereadTest, NothingChangedOrOnlyDirectoriesOffTheChainReadNothing)
{
    const DirectoryNode* b = tree.Node(2);
    const FileEntry* b1 = tree.EntryAtPath(dir / "A/B/b1.txt");
    // An empty change set and a change to other, which is off the chain, both return false and
    // leave node B and its entry records as the same objects.
    EXPECT_FALSE(RereadChangedNodes(tree, DirectoryChanges {}));
    EXPECT_FALSE(RereadChangedNodes(tree, Changed({"other"})));
    EXPECT_EQ(tree.Node(2), b);
    EXPECT_EQ(tree.EntryAtPath(dir / "A/B/b1.txt"), b1); // the same record: not read again
}

TEST_F(ChainRereadTest, AChangedNodeIsReadAgainKeepingMarksAndItsBoxCountsTheNewFiles)
{
    // A mark set on b1 before the reread must survive it, while the new files start unmarked.
    tree.EntryAtPath(dir / "A/B/b1.txt")->selected = true;
    const int filesBefore = tree.EntryAtPath(dir / "A/B")->SubdirFileCount();
    dir.MakeFile("A/B/b2.txt", 5);
    dir.MakeFile("A/B/b3.txt", 5);

    EXPECT_TRUE(RereadChangedNodes(tree, Changed({"A/B"})));
    ASSERT_EQ(tree.NodeCount(), 3u);
    ASSERT_NE(tree.EntryAtPath(dir / "A/B/b2.txt"), nullptr);
    EXPECT_TRUE(tree.EntryAtPath(dir / "A/B/b1.txt")->selected);
    EXPECT_FALSE(tree.EntryAtPath(dir / "A/B/b2.txt")->selected);
    // The box of B in A (not itself read again) has the new height; B is still marked opened.
    const FileEntry* b = tree.EntryAtPath(dir / "A/B");
    EXPECT_EQ(b->SubdirFileCount(), filesBefore + 2);
    EXPECT_TRUE(b->selected);
    // A's subdirFileBytes covers the files in B: 100 for b1 plus 5 each for b2 and b3 gives 110,
    // without A's own 10 and 20.
    EXPECT_EQ(tree.Node(1)->subdirFileBytes, 110u);
}

TEST_F(ChainRereadTest, EverythingReadsEveryNodeAndKeepsTheChain)
{
    dir.MakeFile("new-top.txt");
    dir.MakeFile("A/new-a.txt");
    DirectoryChanges changes;
    // everything rereads all three nodes without any directory listed, so files added at the root
    // and in A both appear.
    changes.everything = true;
    EXPECT_TRUE(RereadChangedNodes(tree, changes));
    EXPECT_EQ(tree.NodeCount(), 3u);
    EXPECT_NE(tree.EntryAtPath(dir / "new-top.txt"), nullptr);
    EXPECT_NE(tree.EntryAtPath(dir / "A/new-a.txt"), nullptr);
    EXPECT_TRUE(tree.EntryAtPath(dir / "A/B")->selected);
}

TEST_F(ChainRereadTest, ADirectoryThatWentEndsTheChainAboveIt)
{
    // Each case changes the disk, lists the directories reported changed and gives the nodes left:
    // the chain is cut at the first node whose directory is gone.
    struct Case {
        const char* what;
        std::function<void(const test::TempDir&)> change;
        std::vector<std::string> changed;
        size_t nodesLeft;
    };
    // B removed or replaced by a file leaves root and A; A removed or moved away leaves only the
    // root, even though the move reports only the root and other.
    const std::vector<Case> cases = {
        {"B removed", [](const test::TempDir& d) { fs::remove_all(d / "A/B"); }, {"A", "A/B"}, 2},
        {"B replaced by a file",
         [](const test::TempDir& d) {
             fs::remove_all(d / "A/B");
             d.MakeFile("A/B");
         },
         {"A"}, 2},
        {"A removed with B", [](const test::TempDir& d) { fs::remove_all(d / "A"); }, {"", "A", "A/B"}, 1},
        {"A moved into another directory", [](const test::TempDir& d) { fs::rename(d / "A", d / "other/A"); },
         {"", "other"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the temp directory and runs SetUp again so each case starts from the same
        // three-node chain.
        for (const auto& item : fs::directory_iterator(dir.Path()))
            fs::remove_all(item.path());
        SetUp();
        c.change(dir);
        EXPECT_TRUE(RereadChangedNodes(tree, Changed(c.changed)));
        EXPECT_EQ(tree.NodeCount(), c.nodesLeft);
    }
}

TEST_F(ChainRereadTest, ARenamedDirectoryIsFollowedWithTheNodesBelowIt)
{
    fs::rename(dir / "A", dir / "Renamed");
    DirectoryChanges changes = Changed({""});
    // The rename is given with its old and new paths and only the root listed as changed; A and B
    // are still followed, with every node's path rewritten under Renamed.
    changes.renames.push_back({dir / "A", dir / "Renamed"});
    EXPECT_TRUE(RereadChangedNodes(tree, changes));
    EXPECT_EQ(Paths(), (std::vector<std::string> {dir.Path(), dir / "Renamed", dir / "Renamed/B"}));
    EXPECT_NE(tree.EntryAtPath(dir / "Renamed/B/b1.txt"), nullptr);
    // The opened marks follow: the new name is still the directory opened on the way to B.
    EXPECT_TRUE(tree.EntryAtPath(dir / "Renamed/B")->selected);
}

TEST(SelectionFollowsChanges, RenamedPathsFollowGoneFilesLeaveAGoneDirectoryEmptiesTheSet)
{
    test::TempDir dir;
    dir.MakeFile("D/keep.txt");
    dir.MakeFile("D/gone.txt");
    dir.MakeFile("E/moved.txt");
    SelectionSet selection;
    // A gone file is dropped, a file under the renamed directory gets its new path and an
    // untouched file stays, in the same order.
    selection.paths = {dir / "D/gone.txt", dir / "D/keep.txt", dir / "E/moved.txt"};
    fs::remove(dir / "D/gone.txt");
    fs::rename(dir / "E", dir / "F");
    DirectoryChanges changes;
    changes.renames.push_back({dir / "E", dir / "F"});
    selection.FollowChanges(changes);
    EXPECT_EQ(selection.paths, (std::vector<std::string> {dir / "D/keep.txt", dir / "F/moved.txt"}));

    selection.Clear();
    selection.directorySelected = true;
    selection.selectedDirectory = dir / "F";
    // An empty change set keeps a directory selection while the directory exists; once it is
    // removed, the same call clears both the flag and the path.
    selection.FollowChanges({});
    EXPECT_TRUE(selection.directorySelected);
    fs::remove_all(dir / "F");
    selection.FollowChanges({});
    EXPECT_FALSE(selection.directorySelected);
    EXPECT_TRUE(selection.selectedDirectory.empty());
}
