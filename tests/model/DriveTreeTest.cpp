// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetailLine.h"
#include "DirectoryNames.h"
#include "DriveTree.h"
#include "EntryListBuilder.h"
#include "EntryOrder.h"
#include "SelectionSet.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virlo;
namespace fs = std::filesystem;

namespace {

// Returns the names in the order the node stores its entries, which is the order the tests check.
std::vector<std::string> Names(const DirectoryNode& node)
{
    std::vector<std::string> names;
    for (const FileEntry& e : node.entries)
        names.emplace_back(e.Name());
    return names;
}

// Returns nullptr when no entry has the name. The cast gives the tests a writable entry from a
// const node.
FileEntry* EntryNamed(const DirectoryNode& node, const std::string& name)
{
    for (const FileEntry& e : node.entries)
        if (e.Name() == name)
            return const_cast<FileEntry*>(&e); // the tests change what they find
    return nullptr;
}

} // namespace

// The root is read without "." and "..". Files come first, then directories, and each group is
// ordered by name without regard to case, so a.doc precedes B.TXT. normalBytes adds up the plain
// files only: 10 + 20 = 30.
TEST(DirectoryNode, RootListsNoDotEntriesAndSortsFilesBeforeDirectories)
{
    test::TempDir dir;
    dir.MakeFile("B.TXT", 10);
    dir.MakeFile("a.doc", 20);
    dir.MakeDir("ZDIR");
    dir.MakeDir("AAA");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    const DirectoryNode& root = *tree.Root();
    EXPECT_EQ(Names(root), (std::vector<std::string> {"a.doc", "B.TXT", "AAA", "ZDIR"}));
    EXPECT_EQ(root.entryCount, 4);
    EXPECT_EQ(root.subdirCount, 2);
    EXPECT_EQ(root.normalBytes, 30u);
}

// In the opened node a FIFO counts as a system file even when its name makes it hidden. A symlink
// to a directory counts as a plain file, because the link itself is examined, not its target.
TEST(DirectoryNode, CountersSeparateHiddenSystemAndLinks)
{
    test::TempDir dir;
    dir.MakeFile("top/plain", 100);
    dir.MakeFile("top/.hidden", 7);
    ASSERT_EQ(::mkfifo((dir / "top/fifo").c_str(), 0600), 0);      // system
    ASSERT_EQ(::mkfifo((dir / "top/.hiddenfifo").c_str(), 0600), 0); // hidden and system: system
    dir.MakeFile("top/.git/config", 5);                              // a hidden subdirectory
    dir.MakeFile("top/sub/one", 3);
    dir.MakeDir("top/sub/inner");
    dir.MakeDir("top/emptysub");
    fs::create_directory_symlink(dir / "top/sub", dir / "top/linkdir"); // a link is a file
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    DirectoryNode* top = tree.OpenEntry(EntryNamed(*tree.Root(), "top"));
    ASSERT_NE(top, nullptr);
    // . .. plain .hidden fifo .hiddenfifo linkdir | .git emptysub sub
    EXPECT_EQ(top->entryCount, 10);
    // subdirCount leaves out the dot entries: .git, emptysub and sub make 3, and only .git is
    // hidden.
    EXPECT_EQ(top->subdirCount, 3);
    EXPECT_EQ(top->hiddenSubdirCount, 1);
    // Both FIFOs count here, the hidden one included; hiddenFileCount below counts only .hidden.
    EXPECT_EQ(top->systemFileCount, 2);
    EXPECT_EQ(top->hiddenFileCount, 1);
    EXPECT_EQ(top->hiddenFileBytes, 7u);
    EXPECT_EQ(top->PlainFileCount(), 2); // plain and linkdir
    // A symlink's own size is the length of the path it holds, so the link adds that many bytes to
    // the 100 of plain.
    EXPECT_EQ(top->normalBytes, 100u + fs::read_symlink(dir / "top/linkdir").string().size());
    const auto names = Names(*top);
    EXPECT_EQ(names.back(), "sub");
    EXPECT_EQ(names[names.size() - 2], "emptysub");

    const FileEntry* sub = EntryNamed(*top, "sub");
    EXPECT_EQ(sub->SubdirFileCount(), 2); // ".." and "one"
    EXPECT_EQ(sub->SubdirFileBytes(), 3u);
    EXPECT_EQ(sub->SubdirSubdirCount(), 1);
    EXPECT_EQ(EntryNamed(*top, "emptysub")->SubdirFileCount(), 1);
    EXPECT_EQ(EntryNamed(*top, "emptysub")->SubdirFileBytes(), 0u);
    // subdirFileBytes sums the files directly inside each subdirectory: sub/one (3) and
    // .git/config (5). The empty sub/inner and emptysub add nothing.
    EXPECT_EQ(top->subdirFileBytes, 3u + 5u);
    EXPECT_EQ(names[names.size() - 3], ".git");
    EXPECT_FALSE(EntryNamed(*top, "linkdir")->HasDirectoryBit());
}

// ReadSummary counts what a directory holds, with ".." among the files, so .h1, .h2, pipe and ".."
// make 4, two hidden and one system. On a missing directory it returns false and resets the
// summary, so fileCount drops back to 0.
TEST(DirectoryNode, SummaryCountsHiddenAndSystemFiles)
{
    test::TempDir dir;
    dir.MakeFile("d/.h1", 1);
    dir.MakeFile("d/.h2", 1);
    ASSERT_EQ(::mkfifo((dir / "d/pipe").c_str(), 0600), 0);
    FileEntry entry;
    ASSERT_TRUE(entry.ReadSummary(dir / "d"));
    EXPECT_EQ(entry.Summary().fileCount, 4);
    EXPECT_EQ(entry.Summary().hiddenCount, 2);
    EXPECT_EQ(entry.Summary().systemCount, 1);
    EXPECT_FALSE(entry.ReadSummary(dir / "missing"));
    EXPECT_EQ(entry.Summary().fileCount, 0);
}

// A directory whose name starts with a dot is a hidden subdirectory, counted and sorted with the
// other subdirectories. '.' sorts before letters, so .config comes first among them.
TEST(DirectoryNode, DotDirectoriesAreHiddenDirectoriesLikeAnyOther)
{
    test::TempDir dir;
    dir.MakeFile("readme", 1);
    dir.MakeFile(".config/settings", 2);
    dir.MakeDir(".config/app");
    dir.MakeDir("plain");
    dir.MakeFile("proj/a.c", 10);
    dir.MakeFile("proj/b.c", 20);
    dir.MakeFile("proj/.gitignore", 3);
    dir.MakeFile("proj/.git/HEAD", 40);
    dir.MakeDir("proj/src");
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    const DirectoryNode& root = *tree.Root();
    EXPECT_EQ(Names(root), (std::vector<std::string> {"readme", ".config", "plain", "proj"}));
    EXPECT_EQ(root.subdirCount, 3);
    EXPECT_EQ(root.hiddenSubdirCount, 1);
    // readme is the root's only file and is not hidden.
    EXPECT_EQ(root.hiddenFileCount, 0);

    // Each subdirectory's summary: ".." and its files, its subdirectories, its hidden files.
    struct Row {
        // One row holds the expected summary of a root subdirectory. The file count includes "..",
        // and the bytes include hidden files, so proj has 10 + 20 + 3 = 33 bytes across 4 counted
        // files.
        const char* name;
        bool hidden;
        int files, subdirs, hiddenFiles;
        uint64_t bytes;
    };
    const Row rows[] = {
        {".config", true, 2, 1, 0, 2},
        {"plain", false, 1, 0, 0, 0},
        {"proj", false, 4, 2, 1, 33},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FileEntry* e = EntryNamed(root, r.name);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->IsDirectory());
        EXPECT_EQ(e->IsHidden(), r.hidden);
        EXPECT_EQ(e->SubdirFileCount(), r.files);
        EXPECT_EQ(e->SubdirSubdirCount(), r.subdirs);
        EXPECT_EQ(e->SubdirHiddenCount(), r.hiddenFiles);
        EXPECT_EQ(e->SubdirFileBytes(), r.bytes);
    }

    // Opened, a directory counts its dot-directory among its subdirectories, not its files.
    DirectoryNode* proj = tree.OpenEntry(EntryNamed(root, "proj"));
    ASSERT_NE(proj, nullptr);
    // In an opened node the dot entries and files come before directories. So .gitignore sits
    // among the files and .git among the directories.
    EXPECT_EQ(Names(*proj), (std::vector<std::string> {".", "..", ".gitignore", "a.c", "b.c", ".git", "src"}));
    EXPECT_EQ(proj->subdirCount, 2);
    EXPECT_EQ(proj->hiddenSubdirCount, 1);
    EXPECT_EQ(proj->hiddenFileCount, 1);
    EXPECT_EQ(proj->PlainFileCount(), 2);
    // Only .git/HEAD lies in a subdirectory of proj, so the total is its 40 bytes.
    EXPECT_EQ(proj->subdirFileBytes, 40u);

    // Selecting every file leaves the dot-directory out; choosing it selects a directory.
    tree.SelectAllFiles(true);
    EXPECT_FALSE(EntryNamed(*proj, ".git")->selected);
    SelectionSet selection;
    selection.SelectRoot(&tree, tree.RootPath());
    // With these arguments the set gets proj's three files, the hidden .gitignore included, and
    // leaves out the directory .git.
    selection.AddAllFiles(false, true);
    EXPECT_EQ(selection.paths, (std::vector<std::string> {dir / "proj/.gitignore", dir / "proj/a.c", dir / "proj/b.c"}));
    // Adding a directory entry switches the set to a selected directory instead of appending a
    // path.
    selection.Add(*EntryNamed(*proj, ".git"));
    EXPECT_TRUE(selection.directorySelected);
    EXPECT_EQ(selection.selectedDirectory, dir / "proj/.git");

    // A dot-directory opens like any other, and its parent is found again from it.
    DirectoryNode* git = tree.OpenEntry(EntryNamed(*proj, ".git"));
    ASSERT_NE(git, nullptr);
    EXPECT_EQ(git->path, dir / "proj/.git");
    EXPECT_EQ(Names(*git), (std::vector<std::string> {".", "..", "HEAD"}));
    // The entry naming proj lives in the root node, and FindParentEntry reaches it from .git's
    // path.
    EXPECT_EQ(tree.FindParentEntry(git->path), EntryNamed(root, "proj"));
}

// Subdirectory dN holds N % 5 + 1 files of 2 bytes, so the summaries vary. For example, d7 has 3
// files, which with ".." gives a count of 4. All 100 must be summarised, not only the first ones.
TEST(DirectoryNode, ManySubdirectoriesAreSummarisedCompletely)
{
    test::TempDir dir;
    for (int i = 0; i < 100; ++i)
        for (int f = 0; f <= i % 5; ++f)
            dir.MakeFile("d" + std::to_string(i) + "/f" + std::to_string(f), 2);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    ASSERT_EQ(tree.Root()->subdirCount, 100);
    uint64_t bytes = 0;
    for (FileEntry& e : tree.Root()->entries) {
        // The number after the leading 'd' recovers i for each entry.
        const int i = std::stoi(std::string(e.Name().substr(1)));
        EXPECT_EQ(e.SubdirFileCount(), 1 + i % 5 + 1) << e.Name();
        bytes += e.SubdirFileBytes();
    }
    // The root's total must equal the sum of the per-entry byte counts.
    EXPECT_EQ(tree.Root()->subdirFileBytes, bytes);
}

// A directory of more entries than one thread examines has its facts read on several threads, in
// batches of neighbours: every record must still end up with its own entry's facts, in order.
TEST(DirectoryNode, ALargeDirectoryIsReadWholeOnSeveralThreads)
{
    test::TempDir dir;
    constexpr int kFiles = 4200, kSubdirs = 800;
    std::vector<std::pair<uint64_t, std::string>> files; // size, name
    uint64_t fileBytes = 0, subdirFileBytes = 0;
    for (int i = 0; i < kFiles; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d", i);
        // For example, i = 1 gives 919 and i = 2 gives 838, so size order differs from name order.
        const uint64_t size = (i * 7919u) % 1000; // not in the names' order
        dir.MakeFile(name, size);
        files.emplace_back(size, name);
        fileBytes += size;
    }
    std::vector<std::string> subdirs;
    for (int i = 0; i < kSubdirs; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%04d", i);
        subdirs.emplace_back(name);
        // Every fiftieth subdirectory gets a 3-byte file; that is 16 of the 800, so
        // subdirFileBytes should be 48.
        if (i % 50 == 0) {
            dir.MakeFile(subdirs.back() + "/inner", 3);
            subdirFileBytes += 3;
        } else {
            dir.MakeDir(name);
        }
    }

    // The name order sorts by the names alone; the size order needs each record's own size.
    std::vector<std::pair<uint64_t, std::string>> bySize = files;
    // Pairs sort by size and then by name, so equal sizes stay in name order, the tie-break the
    // node's size order is expected to use.
    std::sort(bySize.begin(), bySize.end());
    for (const auto& [order, sortedFiles] : {std::pair {kSortByName, files}, std::pair {kSortBySize, bySize}}) {
        SCOPED_TRACE(order);
        DirectoryNode node;
        // The node is read directly, without a tree and without dot entries, so entryCount is
        // exactly the files plus the subdirectories.
        node.Read(dir.Path(), order, DotEntries::Omit);
        std::vector<std::string> expected;
        for (const auto& file : sortedFiles)
            expected.push_back(file.second);
        expected.insert(expected.end(), subdirs.begin(), subdirs.end());
        EXPECT_EQ(Names(node), expected);
        EXPECT_EQ(node.entryCount, kFiles + kSubdirs);
        EXPECT_EQ(node.subdirCount, kSubdirs);
        EXPECT_EQ(node.normalBytes, fileBytes);
        EXPECT_EQ(node.subdirFileBytes, subdirFileBytes);
        size_t i = 0;
        // Each file's size is checked at its sorted position, which catches facts landing on the
        // wrong record. Every entry from position 4200 on must be a directory.
        for (const FileEntry& e : node.entries) {
            if (i < sortedFiles.size()) {
                EXPECT_EQ(e.Size(), sortedFiles[i].first) << e.Name();
            }
            EXPECT_EQ(e.IsDirectory(), i >= sortedFiles.size()) << e.Name();
            ++i;
        }
    }
}

// An entry deleted between the reading of the names and the look at its facts is left out of the
// list; the rest keeps its facts and order.
TEST(EntryListBuilder, AnEntryGoneBeforeItsFactsAreReadIsLeftOut)
{
    test::TempDir dir;
    dir.MakeFile("a", 1);
    dir.MakeFile("gone", 2);
    dir.MakeFile("z", 4);
    dir.MakeDir("sub");
    // The names are read before any facts: six of them, "." and ".." included.
    std::optional<DirectoryNames> names = DirectoryNames::Read(dir.Path(), DotEntries::Include);
    ASSERT_TRUE(names);
    ASSERT_EQ(names->Count(), 6u);
    // The file is removed after its name was read, so its facts can no longer be read.
    ASSERT_EQ(::unlink((dir / "gone").c_str()), 0);

    EntryListBuilder builder(std::move(*names));
    // Facts are read record by record. SortedOrder then decides the listing order, separately from
    // the reading.
    for (size_t i = 0; i < builder.Records().size(); ++i)
        builder.ReadFacts(i);
    const EntryList list = builder.Build(SortedOrder(builder.Records(), kSortByName));
    std::vector<std::string> listed;
    uint64_t fileBytes = 0;
    for (const FileEntry& e : list) {
        listed.emplace_back(e.Name());
        if (!e.Name().starts_with('.') && !e.IsDirectory())
            fileBytes += e.Size();
    }
    // The dot entries sort among the files.
    EXPECT_EQ(listed, (std::vector<std::string> {".", "..", "a", "z", "sub"}));
    EXPECT_EQ(list.size(), 5u);
    // The total is the bytes of a and z, 1 + 4, with the dot entries and sub skipped.
    EXPECT_EQ(fileBytes, 5u);
}

// A directory that cannot be opened gives an empty node with zero counters.
TEST(DirectoryNode, MissingOrUnreadableDirectoryGivesAnEmptyNode)
{
    DirectoryNode node;
    node.Read("/nonexistent/virlo", 0, DotEntries::Include);
    EXPECT_TRUE(node.entries.empty());
    EXPECT_EQ(node.entryCount, 0);

    test::TempDir dir;
    dir.MakeFile("locked/secret", 1);
    ::chmod((dir / "locked").c_str(), 0);
    ::chmod(dir.Path().c_str(), 0755);
    // The lambda returns 0 only when the node is empty, its count is zero and the summary failed;
    // the test expects 0 back.
    const int result = test::RunUnprivileged([&] {
        DirectoryNode locked;
        locked.Read(dir / "locked", 0, DotEntries::Include);
        FileEntry e;
        const bool summarised = e.ReadSummary(dir / "locked");
        return (locked.entries.empty() && locked.entryCount == 0 && !summarised) ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

// A name whose bytes are not valid UTF-8 passes unchanged into the entry's name and into the path
// built from it.
TEST(DirectoryNode, NamesThatAreNotUtf8AreKeptAsBytes)
{
    test::TempDir dir;
    const std::string name = "caf\xe9-\xff.txt";
    dir.MakeFile(name, 4);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    ASSERT_EQ(tree.Root()->entries.size(), 1u);
    const FileEntry& e = tree.Root()->entries[0];
    EXPECT_EQ(e.Name(), name);
    EXPECT_EQ(tree.PathOf(&e), dir.Path() + "/" + name);
    EXPECT_EQ(e.Size(), 4u);
}

// The sort order is asked of the source at each read. Extension order puts AB, which has no
// extension, before BAT and COM. Date and size order both give b, x, a, AB here. Name order
// ignores case and puts a.COM before AB because '.' sorts before 'b'.
TEST(DirectoryNode, SortOrdersFromTheSource)
{
    test::TempDir dir;
    dir.MakeFile("a.COM", 30);
    dir.MakeFile("b.COM", 10);
    dir.MakeFile("x.BAT", 20);
    dir.MakeFile("AB", 5 * 1024ull * 1024 * 1024); // sparse 5 GB: sorts last by size
    test::SetModificationTime(dir / "b.COM", 1000000000);
    test::SetModificationTime(dir / "x.BAT", 1100000000);
    test::SetModificationTime(dir / "a.COM", 1200000000);
    test::SetModificationTime(dir / "AB", 1300000000);
    int order = kSortByExtension;
    DriveTree tree;
    // The lambda holds order by reference, so each RereadAll picks up the value set just before
    // it.
    tree.SetSortOrderSource([&] { return order; });
    tree.ResetToRoot(dir.Path());
    EXPECT_EQ(Names(*tree.Root()), (std::vector<std::string> {"AB", "x.BAT", "a.COM", "b.COM"}));
    order = kSortByDate;
    tree.RereadAll();
    EXPECT_EQ(Names(*tree.Root()), (std::vector<std::string> {"b.COM", "x.BAT", "a.COM", "AB"}));
    order = kSortBySize;
    tree.RereadAll();
    EXPECT_EQ(Names(*tree.Root()), (std::vector<std::string> {"b.COM", "x.BAT", "a.COM", "AB"}));
    // 60 + 5 * 1024^3 = 5368709180, a total past 32 bits that normalBytes must hold exactly.
    EXPECT_EQ(tree.Root()->normalBytes, 60 + 5 * 1024ull * 1024 * 1024);
    order = kSortByName;
    tree.RereadAll();
    EXPECT_EQ(Names(*tree.Root()), (std::vector<std::string> {"a.COM", "AB", "b.COM", "x.BAT"}));
}

// Builds a three-level chain A/B/C, a directory A/v1.2 whose name holds a dot, and an empty Z,
// then reads the root in SetUp.
class DriveTreeChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.MakeFile("A/B/C/deep.txt", 1);
        dir.MakeFile("A/B/file.txt", 1);
        dir.MakeDir("A/v1.2");
        dir.MakeDir("Z");
        tree.ResetToRoot(dir.Path());
    }
    // Opens the entry called name in node number node and returns it. A failed open is reported
    // with the name, but the entry is still returned.
    FileEntry* Open(size_t node, const std::string& name)
    {
        FileEntry* e = EntryNamed(*tree.Node(node), name);
        EXPECT_NE(tree.OpenEntry(e), nullptr) << name;
        return e;
    }
    test::TempDir dir;
    DriveTree tree;
};

// Opening an entry marks it and cuts every node after the one holding it. So the chain is root, A,
// B, C, and then root, Z.
TEST_F(DriveTreeChain, OpenEntryBuildsAndCutsTheChain)
{
    FileEntry* a = Open(0, "A");
    FileEntry* b = Open(1, "B");
    EXPECT_TRUE(b->selected);
    FileEntry* c = Open(2, "C");
    EXPECT_EQ(tree.NodeCount(), 4u);
    EXPECT_EQ(tree.Last()->path, dir.Path() + "/A/B/C");
    // Only the directory opened last keeps its mark.
    EXPECT_FALSE(a->selected);
    EXPECT_FALSE(b->selected);
    EXPECT_TRUE(c->selected);
    // Opening an entry of node 0 leaves the root and the new node; the other mark is cleared.
    FileEntry* z = Open(0, "Z");
    EXPECT_EQ(tree.NodeCount(), 2u);
    EXPECT_TRUE(z->selected);
    EXPECT_FALSE(a->selected);
    // A null entry opens nothing and returns nullptr, yet it still clears the current mark and
    // leaves the chain uncut.
    EXPECT_EQ(tree.OpenEntry(nullptr), nullptr);
    EXPECT_FALSE(z->selected);
    EXPECT_EQ(tree.NodeCount(), 2u);
}

// FindParentEntry gives the entry that names a node's parent directory. A child of the root has no
// such entry, hence nullptr.
TEST_F(DriveTreeChain, FindParentEntry)
{
    Open(0, "A");
    EXPECT_EQ(tree.FindParentEntry(tree.Last()->path), nullptr); // the parent is the root
    Open(1, "B");
    FileEntry* parent = tree.FindParentEntry(tree.Last()->path);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), "A");
    // HolderOf names the node that stores an entry, here the root.
    EXPECT_EQ(tree.HolderOf(parent), tree.Root());
    Open(2, "C");
    EXPECT_EQ(tree.FindParentEntry(tree.Last()->path)->Name(), "B");
}

TEST_F(DriveTreeChain, OpenPathAndTruncate)
{
    // A node is opened for each directory between the root and the file, and paths built this way
    // end in '/'.
    tree.OpenPath(dir.Path() + "/A/B/C/deep.txt");
    ASSERT_EQ(tree.NodeCount(), 4u);
    EXPECT_EQ(tree.Node(1)->path, dir.Path() + "/A/");
    EXPECT_EQ(tree.Last()->path, dir.Path() + "/A/B/C/");
    EXPECT_EQ(Names(*tree.Last()), (std::vector<std::string> {".", "..", "deep.txt"}));
    // A count above NodeCount leaves the chain as it is; TruncateTo(1) keeps only the root.
    tree.TruncateTo(9);
    EXPECT_EQ(tree.NodeCount(), 4u);
    tree.TruncateTo(1);
    EXPECT_EQ(tree.NodeCount(), 1u);
    // A relative path, or one outside the root, clears the chain entirely.
    tree.OpenPath("nothing");
    EXPECT_EQ(tree.NodeCount(), 0u);
    EXPECT_EQ(tree.PathOf(nullptr), "");
    tree.OpenPath("/elsewhere/file");
    EXPECT_EQ(tree.NodeCount(), 0u);
}

// SetSelectedByPath compares paths exactly, so a variant in case finds nothing and returns false.
TEST_F(DriveTreeChain, SelectionMarksAndRemoval)
{
    Open(0, "A");
    Open(1, "B");
    const std::string file = dir.Path() + "/A/B/file.txt";
    EXPECT_TRUE(tree.SetSelectedByPath(file, true));
    EXPECT_FALSE(tree.SetSelectedByPath(dir.Path() + "/A/B/FILE.TXT", true)); // exact identity
    EXPECT_TRUE(EntryNamed(*tree.Last(), "file.txt")->selected);
    tree.SelectAllFiles(false);
    EXPECT_FALSE(EntryNamed(*tree.Last(), "file.txt")->selected);
    tree.SelectAllFiles(true);
    EXPECT_FALSE(EntryNamed(*tree.Last(), ".")->selected); // dot entries carry the directory bit
    EXPECT_FALSE(EntryNamed(*tree.Last(), "C")->selected);

    const int before = tree.Last()->entryCount;
    // RemoveEntryByName takes a full path and updates the counters. normalBytes drops to 0 because
    // file.txt was the node's only plain file.
    EXPECT_TRUE(tree.RemoveEntryByName(file));
    EXPECT_EQ(tree.Last()->entryCount, before - 1);
    EXPECT_EQ(tree.Last()->normalBytes, 0u);
    // A second removal finds nothing and returns false.
    EXPECT_FALSE(tree.RemoveEntryByName(file));
}

// Removing entries moves the records behind them; a renamed entry (its name now in a block of its
// own) moves with its name, and the counters stay what a fresh Read would count.
TEST(DirectoryNode, RemovingManyEntriesKeepsTheRestWhole)
{
    // Creates 20 files, f100 to f119, of 10 bytes each.
    test::TempDir dir;
    for (int i = 0; i < 20; ++i)
        dir.MakeFile("f" + std::to_string(100 + i), 10);
    dir.MakeFile("sub/inner", 3);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    DirectoryNode& node = *tree.Root();
    // A rename that a directory's storage has no room for: a much longer name.
    const std::string longName = "renamed-to-a-much-longer-name-than-any-before";
    ASSERT_EQ(::rename((dir / "f119").c_str(), (dir / longName).c_str()), 0);
    FileEntry* renamed = EntryNamed(node, "f119");
    // ReadFromPath refreshes the entry's facts and name from the new path, and the record stays
    // where f119 sat.
    ASSERT_TRUE(renamed->ReadFromPath(dir / longName));
    EXPECT_EQ(renamed->Name(), longName);
    FileEntry* sub = EntryNamed(node, "sub");
    ASSERT_TRUE(sub->ReadFromPath(dir / "sub"));
    EXPECT_EQ(sub->SubdirFileCount(), 2) << "new facts keep a directory's summary";
    EXPECT_EQ(sub->Facts().lastAccessTime, kNoFileTime) << "a directory keeps no access time";
    EXPECT_NE(renamed->Facts().lastAccessTime, kNoFileTime);

    std::vector<std::string> gone;
    // These are the even names f100 to f118, ten in all, plus a path that matches nothing; the
    // returned count leaves that path out.
    for (int i = 100; i < 119; i += 2)
        gone.push_back(dir / ("f" + std::to_string(i)));
    gone.push_back(dir / "no-such-file");
    EXPECT_EQ(tree.RemoveEntriesByName(gone), 10u);
    // Left are the nine odd names f101 to f117, the renamed entry and sub: 11 entries. Ten plain
    // files of 10 bytes make normalBytes 100.
    std::vector<std::string> expected;
    for (int i = 101; i < 119; i += 2)
        expected.push_back("f" + std::to_string(i));
    expected.push_back(longName);
    expected.push_back("sub");
    EXPECT_EQ(Names(node), expected);
    EXPECT_EQ(node.entryCount, 11);
    EXPECT_EQ(node.normalBytes, 100u);
    EXPECT_EQ(EntryNamed(node, "sub")->SubdirFileCount(), 2);
    // Copies hold names of their own.
    const FileEntry copy = *EntryNamed(node, longName);
    // ResetToRoot replaces the node's records, and the copy's name must survive that.
    tree.ResetToRoot(dir.Path());
    EXPECT_EQ(copy.Name(), longName);
}

// RefreshSummary rereads one directory entry's summary and updates the holding node's totals. A
// holds only subdirectories, so its count is ".." alone until new.txt makes it 2 and adds 9 bytes
// to the root's subdirFileBytes.
TEST_F(DriveTreeChain, RefreshSummaryAndRereadAll)
{
    FileEntry* a = Open(0, "A");
    EXPECT_EQ(a->SubdirFileCount(), 1);
    dir.MakeFile("A/new.txt", 9);
    EXPECT_TRUE(tree.RefreshSummary(a));
    EXPECT_EQ(a->SubdirFileCount(), 2);
    EXPECT_EQ(tree.Root()->subdirFileBytes, 9u);
    // A null entry gives false.
    EXPECT_FALSE(tree.RefreshSummary(nullptr));
    tree.RereadAll();
    // RereadAll keeps the opened chain, root and A.
    EXPECT_EQ(tree.NodeCount(), 2u);
    EXPECT_FALSE(EntryNamed(*tree.Root(), "A")->selected); // marks are lost with the old records
}

// MountPointOf returns the mount point that holds a path, which is a prefix of it; the root maps
// to itself.
TEST(MountPoint, IsAnAncestorOnTheSameDevice)
{
    test::TempDir dir;
    const std::string mount = MountPointOf(dir.Path());
    EXPECT_TRUE(dir.Path().starts_with(mount));
    EXPECT_EQ(MountPointOf("/"), "/");
}

// A detail line holds the byte count, the size in whole K rounded down (1023 gives 0, 1024 gives
// 1), the M-D-YYYY date and the attribute flags, each followed by a comma. The dot name makes
// .kilo hidden, and mode 0444 makes it read-only.
TEST(DetailLine, SizesDatesAndFlags)
{
    test::TempDir dir;
    dir.MakeFile("small", 1023);
    dir.MakeFile(".kilo", 1024);
    ::chmod((dir / ".kilo").c_str(), 0444);
    const time_t noon = 1000000000; // 2001-09-09
    test::SetModificationTime(dir / "small", noon);
    test::SetModificationTime(dir / ".kilo", noon);
    std::tm local {};
    ::localtime_r(&noon, &local);
    const std::string date = std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) + "-" +
                             std::to_string(local.tm_year + 1900);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    EXPECT_EQ(DetailLine(*EntryNamed(*tree.Root(), "small")), "1023 Bytes (0 K)  " + date + "  R/W,");
    EXPECT_EQ(DetailLine(*EntryNamed(*tree.Root(), ".kilo")), "1024 Bytes (1 K)  " + date + "  Hid,R/O,");
    // ListDetailLine right-aligns the byte count in seven columns, so three spaces come before
    // 1023.
    EXPECT_EQ(ListDetailLine(*EntryNamed(*tree.Root(), "small")), "   1023 Bytes (0 K)  " + date + "  R/W,");
}
