// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "FileFilter.h"
#include "PathFunctions.h"
#include "Scene.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <map>

using namespace virlo;

namespace {

// Scans the node's entries in order and returns a pointer to the first whose name matches exactly
// (case included), or nullptr when none does.
FileEntry* EntryNamed(DirectoryNode& node, const std::string& name)
{
    for (FileEntry& e : node.entries)
        if (e.Name() == name)
            return &e;
    return nullptr;
}

// Opens the directories of `names` one below the other, starting at the root.
FileEntry* OpenChain(DriveTree& tree, const std::vector<std::string>& names)
{
    // Each name is looked up in tree.Last() after the previous OpenEntry, so every step searches
    // the directory just opened; an empty list returns nullptr and opens nothing.
    FileEntry* opened = nullptr;
    for (const auto& name : names) {
        opened = EntryNamed(*tree.Last(), name);
        EXPECT_NE(opened, nullptr) << name;
        tree.OpenEntry(opened);
    }
    return opened;
}

// Collects the x of every directory box at exactly depth z, in scene order. The root has no entry
// and is left out. The exact float comparison matches the row depths the tests pass, such as -12
// and -24.
std::vector<float> RowX(const Scene& scene, float z)
{
    std::vector<float> xs;
    for (const auto& o : scene.Objects())
        if (o.kind == DirectoryBox && o.entry && o.z == z)
            xs.push_back(o.x);
    return xs;
}

// Only directory boxes are searched, so a drawer with the same name is never returned; the first
// box in scene order wins.
const SceneObject* BoxNamed(const Scene& scene, const std::string& name)
{
    for (const auto& o : scene.Objects())
        if (o.kind == DirectoryBox && o.name == name)
            return &o;
    return nullptr;
}

Settings Defaults()
{
    // The directory passed here does not exist, so the test relies on the built-in default values.
    return Settings::Defaults("/nonexistent/");
}

} // namespace

TEST(SceneLayout, DefaultsPlaceTheRootAtTheOriginAndTheFirstRowTwelveBack)
{
    test::TempDir dir;
    for (int i = 0; i < 10; ++i)
        dir.MakeFile("f" + std::to_string(i));
    dir.MakeDir("sub");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, nullptr);

    // Files add height to a box but get no object of their own, so only the root and "sub" are
    // laid out.
    ASSERT_EQ(scene.Size(), 2u);
    const SceneObject& root = *scene.RootObject();
    EXPECT_EQ(root.kind, DirectoryBox);
    EXPECT_EQ(root.entry, nullptr);
    EXPECT_EQ(root.name, FileNameOfPath(dir.Path())) << "the root's own name, not its path";
    EXPECT_FLOAT_EQ(root.x, 0);
    EXPECT_FLOAT_EQ(root.y, 0);
    EXPECT_FLOAT_EQ(root.z, 0);
    EXPECT_FLOAT_EQ(root.width, 1.0f);
    // The root counts 0.15 per file plus a base of 0.02: 10 × 0.15 + 0.02 = 1.52.
    EXPECT_FLOAT_EQ(root.height, 1.52f);
    EXPECT_FLOAT_EQ(root.depth, 4.0f);
    EXPECT_EQ(root.fillColor, settings.selColor);
    EXPECT_EQ(root.lineColor, settings.line);
    EXPECT_EQ(root.textColor, settings.text);
    EXPECT_FLOAT_EQ(scene.At(1).z, -12.0f);
    EXPECT_FLOAT_EQ(scene.At(1).height, 0.15f); // an empty subdirectory holds only ".."
    // Laying out rows alone does not mark drawers as shown.
    EXPECT_FALSE(scene.DrawersShown());
}

TEST(SceneLayout, EmptyRootIsAFlatBox)
{
    test::TempDir dir;
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    Scene scene;
    scene.LayOutRows(tree, Defaults(), nullptr);
    ASSERT_EQ(scene.Size(), 1u);
    // With no files the root keeps only its 0.02 base.
    EXPECT_FLOAT_EQ(scene.At(0).height, 0.02f);
}

TEST(SceneLayout, RowPositionsForEachLayout)
{
    struct Case {
        int layout;
        std::vector<std::string> rootDirs;
        std::vector<std::string> innerDirs; // inside rootDirs[0], opened when not empty
        std::vector<float> rootRow, innerRow;
    };
    // With two root subdirectories the first stands at -1.5 (p), as in every layout.
    const Case cases[] = {
        {0, {"a", "b"}, {}, {-1.5f, 1.5f}, {}},
        {0, {"a", "b", "c"}, {}, {-4.5f, -1.5f, 1.5f}, {}},
        {0, {"a", "b"}, {"x", "y", "z"}, {-1.5f, 1.5f}, {-4.5f, -1.5f, 1.5f}},
        {1, {"a", "b"}, {"x", "y", "z"}, {-1.5f, 1.5f}, {-4.5f, -1.5f, 1.5f}},
        {1, {"a", "b", "c"}, {"x", "y", "z"}, {-3.0f, 0.0f, 3.0f}, {-6.0f, -3.0f, 0.0f}},
        {2, {"a", "b"}, {"x", "y", "z"}, {-1.5f, 1.5f}, {0.0f, 3.0f, 6.0f}},
    };
    // Boxes stand 3 apart. Layout 0 keeps the last box of a row at 1.5 whatever its parent. Layout
    // 1 centres the row on its parent: behind "a" at -3 that gives -6, -3, 0. Layout 2 starts the
    // row 1.5 right of its parent: behind -1.5 that gives 0, 3, 6.
    for (const Case& c : cases) {
        test::TempDir dir;
        for (const auto& d : c.rootDirs)
            dir.MakeDir(d);
        for (const auto& d : c.innerDirs)
            dir.MakeDir(c.rootDirs[0] + "/" + d);
        DriveTree tree;
        tree.ResetToRoot(dir.Path());
        // The first root directory is opened only when it has subdirectories to show, so cases
        // without inner directories have no second row.
        FileEntry* current = c.innerDirs.empty() ? nullptr : OpenChain(tree, {c.rootDirs[0]});
        Settings settings = Defaults();
        settings.layout = c.layout;
        Scene scene;
        scene.LayOutRows(tree, settings, current);
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " with "
                     + std::to_string(c.rootDirs.size()) + " boxes");
        EXPECT_EQ(RowX(scene, -12.0f), c.rootRow);
        // When nothing was opened, no box stands at -24 and the expected inner row is empty.
        EXPECT_EQ(RowX(scene, -24.0f), c.innerRow);
    }
}

TEST(SceneLayout, NextRowFollowsADirectoryWhoseNameHasDots)
{
    test::TempDir dir;
    dir.MakeDir("a");
    dir.MakeDir("my.dir.d/x");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    FileEntry* current = OpenChain(tree, {"my.dir.d"});
    Settings settings = Defaults();
    settings.layout = 1;
    Scene scene;
    scene.LayOutRows(tree, settings, current);
    // "my.dir.d" is the second box of the first row, at 1.5; its one subdirectory stands behind it.
    EXPECT_EQ(RowX(scene, -12.0f), (std::vector<float> {-1.5f, 1.5f}));
    // The inner row is centred on its parent at 1.5, which shows that the dots in the name did not
    // stop the opened directory from being found.
    EXPECT_EQ(RowX(scene, -24.0f), (std::vector<float> {1.5f}));
}

TEST(SceneLayout, DotDirectoriesAreBoxesOnlyWithHidden)
{
    // The root: one file, the directories a and b, and the dot-directory .hid. Inside a: one file,
    // a dot-directory and two directories, so layout 2 places a row after a hidden subdirectory.
    test::TempDir dir;
    dir.MakeFile("top.txt");
    dir.MakeFile("a/x.txt");
    dir.MakeDir("a/.git/objects");
    dir.MakeDir("a/p");
    dir.MakeDir("a/q");
    dir.MakeDir("b");
    // This makes ".hid" hold only the dot-directory ".inner", which is never counted as a file.
    dir.MakeFile(".hid/.inner/f");
    struct Case {
        int hidden;
        std::vector<float> rootRow;
        std::vector<float> innerRow; // behind "a", from its left side
        std::vector<std::string> innerNames;
    };
    // Layout 2: the row behind a box starts half a step to its right.
    const Case cases[] = {
        {0, {-1.5f, 1.5f}, {1.5f, 4.5f}, {"p", "q"}},
        {1, {-3.0f, 0.0f, 3.0f}, {1.5f, 4.5f, 7.5f}, {".git", "p", "q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("HIDDEN " + std::to_string(c.hidden));
        DriveTree tree;
        tree.ResetToRoot(dir.Path());
        Settings settings = Defaults();
        // Sorted, ".hid" comes before "a" and "b", so showing it shifts the first row from -1.5,
        // 1.5 to -3, 0, 3.
        settings.hidden = c.hidden;
        settings.layout = 2;
        Scene scene;
        scene.LayOutRows(tree, settings, nullptr);
        EXPECT_EQ(RowX(scene, -12.0f), c.rootRow);
        // Dot-directories never count as files: the root holds one, "a" two (".." and x.txt),
        // and ".hid" only its "..".
        EXPECT_FLOAT_EQ(scene.RootObject()->height, 0.15f + 0.02f);
        // ".git" is a directory, so "a" counts only ".." and x.txt: 2 × 0.15 = 0.30.
        EXPECT_FLOAT_EQ(BoxNamed(scene, "a")->height, 0.30f);
        if (c.hidden == 1)
            EXPECT_FLOAT_EQ(BoxNamed(scene, ".hid")->height, 0.15f);
        else
            EXPECT_EQ(BoxNamed(scene, ".hid"), nullptr);

        FileEntry* a = OpenChain(tree, {"a"});
        // The same scene is laid out again, now with "a" opened and marked current.
        scene.LayOutRows(tree, settings, a);
        // "a" is the second to last box of the root row: -1.5 without hidden directories, 0 with
        // them.
        const float parentX = c.rootRow[c.rootRow.size() - 2];
        // Opening "a" does not move its box.
        EXPECT_FLOAT_EQ(scene.FindByEntry(a)->x, parentX);
        std::vector<float> expected;
        for (float x : c.innerRow)
            expected.push_back(parentX + x);
        EXPECT_EQ(RowX(scene, -24.0f), expected);
        std::vector<std::string> names;
        // Only boxes are compared here, since no drawers were built at this depth.
        for (const auto& o : scene.Objects())
            if (o.z == -24.0f)
                names.emplace_back(o.name);
        EXPECT_EQ(names, c.innerNames);
    }
}

TEST(SceneLayout, FillColourByDepthAndTheLastOpenedDirectory)
{
    test::TempDir dir;
    std::string path;
    std::vector<std::string> chain;
    // Each step makes a sibling "s" and a deeper "a" at the current path, so every row from 1 to 9
    // holds one "s" beside one "a".
    for (int depth = 1; depth <= 9; ++depth) {
        dir.MakeDir(path + "s");
        path += "a/";
        dir.MakeDir(path);
        chain.push_back("a");
    }
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    // Opening eight levels shows rows 1 to 9, because each row holds the subdirectories of the
    // directory opened before it.
    chain.pop_back(); // open down to depth 8, so that row 9 exists
    FileEntry* current = OpenChain(tree, chain);
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, current);

    // The root takes row[0] here, while in the first test, where nothing was current, it took
    // selColor.
    EXPECT_EQ(scene.RootObject()->fillColor, settings.row[0]);
    std::map<int, Color> siblingColour; // row -> colour of its "s" box
    for (const auto& o : scene.Objects())
        if (o.name == "s")
            siblingColour[static_cast<int>(-o.z / 12.0f + 0.5f)] = o.fillColor;
    ASSERT_EQ(siblingColour.size(), 9u);
    EXPECT_EQ(siblingColour[1], settings.row[1]);
    EXPECT_EQ(siblingColour[6], settings.row[6]);
    EXPECT_EQ(siblingColour[7], settings.row[7]);
    // Rows deeper than 7 reuse row[7].
    EXPECT_EQ(siblingColour[9], settings.row[7]);
    // The current box takes selColor in place of its row colour.
    EXPECT_EQ(scene.FindByEntry(current)->fillColor, settings.selColor);
    // Every other "a" is an ordinary box of its row.
    EXPECT_EQ(scene.At(1).name, "a");
    // At(1) is the first box of row 1, and "a" sorts before "s".
    EXPECT_EQ(scene.At(1).fillColor, settings.row[1]);
}

TEST(SceneLayout, IdsFollowTheListAndDrawersWaitForAPick)
{
    test::TempDir dir;
    dir.MakeDir("a/inner");
    dir.MakeDir("b");
    dir.MakeFile("a/F1");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    FileEntry* current = OpenChain(tree, {"a"});
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, current);
    // The drawers are placed at the x, depth and width of box "a", which stands at -1.5 in row 1.
    scene.BuildFileDrawers(tree, settings, FileFilter {}, -1.5f, -12.0f, 1.0f);
    ASSERT_EQ(scene.Size(), 6u); // root, a, b, inner, F1, parent link
    // Boxes are numbered from 1 in list order: the root, then row 1 ("a", "b"), then row 2
    // ("inner").
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(scene.At(i).id, static_cast<int>(i) + 1);
    // Drawers keep id 0 after being built.
    EXPECT_EQ(scene.At(4).id, 0);
    EXPECT_EQ(scene.At(5).id, 0);
    // Id 3 is the third object, "b".
    EXPECT_EQ(scene.FindById(3), &scene.At(2));
    EXPECT_EQ(scene.FindById(99), nullptr);
}

TEST(SceneDrawers, StackFromTheBottomInReverseSortOrderUnderTheParentLink)
{
    test::TempDir dir;
    dir.MakeFile("a/b/F1");
    dir.MakeFile("a/b/F2");
    dir.MakeFile("a/b/F3");
    // The dot-file and the subdirectory give no drawer, which leaves three files and the parent
    // link.
    dir.MakeFile("a/b/.hidden");
    dir.MakeDir("a/b/sub");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    FileEntry* current = OpenChain(tree, {"a", "b"});
    Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, current);
    const size_t boxes = scene.Size();
    scene.BuildFileDrawers(tree, settings, FileFilter {}, 4.0f, -24.0f, 2.0f);

    ASSERT_EQ(scene.Size(), boxes + 4);
    const std::vector<std::string> names {"F3", "F2", "F1", Scene::kParentLinkName};
    for (size_t k = 0; k < names.size(); ++k) {
        const SceneObject& d = scene.At(boxes + k);
        EXPECT_EQ(d.name, names[k]);
        // The drawers stack upward from y = 0 in steps of 0.15, so the parent link ends on top at
        // 0.45.
        EXPECT_NEAR(d.y, 0.15f * k, 1e-6);
        EXPECT_FLOAT_EQ(d.x, 4.0f);
        // Drawers stand 4 in front of the depth passed in: -24 + 4 = -20.
        EXPECT_FLOAT_EQ(d.z, -20.0f);
        EXPECT_FLOAT_EQ(d.width, 2.0f);
        EXPECT_FLOAT_EQ(d.height, 0.15f);
        EXPECT_FLOAT_EQ(d.depth, 0.04f);
        EXPECT_EQ(d.fillColor, settings.selColor);
        EXPECT_EQ(d.kind, k < 3 ? DetailedFileDrawer : ParentLink);
    }
    // The parent link of "b" points at "a", its parent.
    EXPECT_EQ(scene.At(boxes + 3).entry, EntryNamed(*tree.Root(), "a"));
    EXPECT_TRUE(scene.DrawersShown());

    // With fileDetails set to 0 the drawers become the plain FileDrawer kind.
    settings.fileDetails = 0;
    scene.BuildFileDrawers(tree, settings, FileFilter {}, 4.0f, -24.0f, 2.0f);
    EXPECT_EQ(scene.Size(), boxes + 4); // the old drawers went first
    EXPECT_EQ(scene.At(boxes).kind, FileDrawer);

    // Removing the drawers keeps DrawersShown set; only RemoveAll clears it.
    scene.RemoveFileDrawers();
    EXPECT_EQ(scene.Size(), boxes);
    EXPECT_TRUE(scene.DrawersShown());
    scene.RemoveAll();
    EXPECT_EQ(scene.Size(), 0u);
    EXPECT_FALSE(scene.DrawersShown());
}

TEST(SceneDrawers, ParentLinkToTheRootHasNoEntryAndTheRootHasNoLink)
{
    test::TempDir dir;
    dir.MakeFile("a/F1");
    dir.MakeFile("R1");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, nullptr);
    // The root's drawers are only for its file R1: "a" is a directory, and the root gets no parent
    // link.
    scene.BuildFileDrawers(tree, settings, FileFilter {}, 0, 0, 1);
    ASSERT_EQ(scene.Size(), 3u); // root, a, R1
    EXPECT_EQ(scene.At(2).name, "R1");

    FileEntry* current = OpenChain(tree, {"a"});
    scene.LayOutRows(tree, settings, current);
    scene.BuildFileDrawers(tree, settings, FileFilter {}, -1.5f, -12, 1);
    ASSERT_EQ(scene.Size(), 4u);
    EXPECT_EQ(scene.At(3).kind, ParentLink);
    // The parent of "a" is the root, which has no entry, so the link's entry is nullptr.
    EXPECT_EQ(scene.At(3).entry, nullptr);
}

TEST(SceneDrawers, EmptyAndFilteredNodes)
{
    test::TempDir empty;
    DriveTree tree;
    tree.ResetToRoot(empty.Path());
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, nullptr);
    scene.BuildFileDrawers(tree, settings, FileFilter {}, 0, 0, 1);
    EXPECT_EQ(scene.Size(), 1u);
    // A node with no entries leaves the scene and DrawersShown as they were.
    EXPECT_FALSE(scene.DrawersShown()); // no entry at all: nothing happens

    test::TempDir filtered;
    filtered.MakeFile(".hidden");
    filtered.MakeFile("notes.doc");
    tree.ResetToRoot(filtered.Path());
    scene.LayOutRows(tree, settings, nullptr);
    FileFilter onlyText;
    onlyText.mode = FileFilter::kExtension;
    // The dot-file and the file rejected by the filter both give no drawer, yet DrawersShown turns
    // true because the node had entries.
    scene.BuildFileDrawers(tree, settings, onlyText, 0, 0, 1);
    EXPECT_EQ(scene.Size(), 1u);
    EXPECT_TRUE(scene.DrawersShown());
}

TEST(SceneLookups, UpdateBoxHeightAndExactNameSearches)
{
    test::TempDir dir;
    // The directory "x" holds another "x", so the name appears in two rows, next to two files
    // whose names differ only in case.
    dir.MakeDir("x/x");
    dir.MakeFile("x/a.txt");
    dir.MakeFile("x/A.TXT");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    FileEntry* x = OpenChain(tree, {"x"});
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, x);
    scene.BuildFileDrawers(tree, settings, FileFilter {}, -1.5f, -12, 1);

    // "x" stands in row 1 and in row 2: searching from the back finds the deeper one.
    EXPECT_FLOAT_EQ(scene.FindDirectoryByName("x")->z, -24.0f);
    // Name searches are case-sensitive.
    EXPECT_EQ(scene.FindDirectoryByName("X"), nullptr);
    EXPECT_EQ(scene.FindFileByName("A.TXT")->name, "A.TXT");
    EXPECT_EQ(scene.FindFileByName("a.txt")->name, "a.txt");
    // FindFileByName looks only at file drawers, so the directory boxes named "x" are not found.
    EXPECT_EQ(scene.FindFileByName("x"), nullptr);
    // A null entry maps to the root box.
    EXPECT_EQ(scene.FindByEntry(nullptr), scene.RootObject());
    EXPECT_EQ(scene.FindByEntry(x), BoxNamed(scene, "x"));

    SceneObject* box = scene.FindByEntry(x);
    EXPECT_FLOAT_EQ(box->height, 0.15f * 3); // "..", a.txt, A.TXT
    dir.MakeFile("x/new1");
    dir.MakeFile("x/.new2");
    // The summary is refreshed before the box height is updated. The dot-file is not counted, so
    // the count rises from 3 to 4.
    tree.RefreshSummary(x);
    EXPECT_TRUE(scene.UpdateBoxHeight(x, settings));
    EXPECT_FLOAT_EQ(box->height, 0.15f * 4);
    EXPECT_FLOAT_EQ(box->x, 0.0f); // unmoved: the one box of its row stands behind the root
    // The object before the parent link is a file drawer, and its entry has no box, so nothing is
    // updated.
    EXPECT_FALSE(scene.UpdateBoxHeight(scene.At(scene.Size() - 2).entry, settings));
}

// Names are kept by the scene: the boxes' names outlive drawers coming and going, also when there
// are enough names to fill several blocks, and the drawers' names are always their entries'.
TEST(SceneLayout, NamesStayTrueWhileDrawersComeAndGo)
{
    test::TempDir dir;
    // The 200-character tails make 800 long names, enough to fill several blocks of names.
    const std::string longTail(200, 'n');
    for (int i = 0; i < 400; ++i) {
        dir.MakeDir("dir" + std::to_string(i) + longTail);
        dir.MakeFile("file" + std::to_string(i) + longTail);
    }
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    const Settings settings = Defaults();
    Scene scene;
    scene.LayOutRows(tree, settings, nullptr);
    // The box count is the root plus the 400 directories.
    const size_t boxes = scene.Size();
    // Checks that each box's stored name still equals its entry's name, then returns those names.
    auto boxNames = [&] {
        std::vector<std::string> names;
        for (size_t i = 1; i < boxes; ++i)
            names.emplace_back(scene.At(i).entry->Name());
        for (size_t i = 1; i < boxes; ++i)
            EXPECT_EQ(scene.At(i).name, names[i - 1]);
        return names;
    };
    const std::vector<std::string> before = boxNames();
    for (int round = 0; round < 3; ++round) {
        scene.BuildFileDrawers(tree, settings, FileFilter {}, 0, 0, 2);
        // The root has no parent link, so there is one drawer for each of the 400 files.
        ASSERT_EQ(scene.Size(), boxes + 400);
        for (size_t i = boxes; i < scene.Size(); ++i)
            ASSERT_EQ(scene.At(i).name, scene.At(i).entry->Name()) << round;
        scene.RemoveFileDrawers();
        // The box names must come through each round of drawers unchanged.
        EXPECT_EQ(boxNames(), before) << round;
    }
}
