// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTime.h"
#include "DriveTree.h"
#include "FileEntry.h"
#include "FileFilter.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace virlo;

namespace {

// Returns the entry by value, unlike the heap entries of the ordering tests.
FileEntry Entry(const std::string& name, uint64_t size = 0, int64_t written = kNoFileTime, uint32_t attributes = 0)
{
    FindData data;
    data.name = name;
    data.size = size;
    data.lastWriteTime = written;
    data.attributes = attributes;
    return FileEntry(data);
}

// The braced fields are mode, date limit, size limit in bytes, and extension.
FileFilter Filter(int mode, std::time_t date = 0, int64_t size = 0, std::string extension = "TXT")
{
    return FileFilter {mode, date, size, std::move(extension)};
}

} // namespace

// LaterThan passes write times at or after the limit, and EarlierThan passes those at or before
// it. An entry with no time fails LaterThan and passes EarlierThan, as the earliest possible time
// would.
TEST(PassesFilter, DateLimitIsMidnightAndInclusive)
{
    const std::time_t midnight = LocalMidnight(2020, 5, 17);
    struct Case {
        const char* what;
        int64_t written;
        bool later, earlier;
    } cases[] = {
        {"exactly at midnight", midnight, true, true},
        {"later that day", midnight + 15 * 3600, true, false},
        {"the second before", midnight - 1, false, true},
        {"no usable time", kNoFileTime, false, true},
    };
    for (const Case& c : cases) {
        const FileEntry e = Entry("f.txt", 1, c.written);
        EXPECT_EQ(PassesFilter(e, Filter(FileFilter::kLaterThan, midnight)), c.later) << c.what;
        EXPECT_EQ(PassesFilter(e, Filter(FileFilter::kEarlierThan, midnight)), c.earlier) << c.what;
    }
}

// Both size bounds include the limit itself, which is compared in bytes against the full 64-bit
// size. For example, 4 GiB + 100 is larger than 1024.
TEST(PassesFilter, SizeLimitIsInclusiveAndUsesTheTrueSize)
{
    struct Case {
        uint64_t size;
        int64_t limit;
        bool larger, smaller;
    } cases[] = {
        {1024, 1024, true, true},
        {1023, 1024, false, true},
        {1025, 1024, true, false},
        {0, 0, true, true},
        {5ull << 30, 32767 * 1024, true, false},
        {(4ull << 30) + 100, 1024, true, false}, // its low 32 bits alone would be 100
    };
    for (const Case& c : cases) {
        const FileEntry e = Entry("f", c.size);
        EXPECT_EQ(PassesFilter(e, Filter(FileFilter::kLargerThan, 0, c.limit)), c.larger) << c.size;
        EXPECT_EQ(PassesFilter(e, Filter(FileFilter::kSmallerThan, 0, c.limit)), c.smaller) << c.size;
    }
}

// The extension runs from the first dot and must match exactly, case included. So "NOTES.TXT.GZ"
// passes, and an empty extension matches a dotless name.
TEST(PassesFilter, ExtensionIsCaseSensitive)
{
    const FileFilter txt = Filter(FileFilter::kExtension);
    EXPECT_TRUE(PassesFilter(Entry("README.TXT"), txt));
    EXPECT_FALSE(PassesFilter(Entry("readme.txt"), txt));
    EXPECT_FALSE(PassesFilter(Entry("README.TXT2"), txt));
    EXPECT_FALSE(PassesFilter(Entry("README"), txt));
    EXPECT_TRUE(PassesFilter(Entry("NOTES.TXT.GZ"), txt)); // the extension follows the first dot
    EXPECT_TRUE(PassesFilter(Entry("a"), Filter(FileFilter::kExtension, 0, 0, "")));
}

TEST(PassesFilter, OnlyDotAndDotDotAlwaysFail)
{
    // Mode 9 is not a known mode. "." and ".." fail under it too, while "..." passes, so only
    // those two exact names are always refused.
    for (int mode : {0, 1, 2, 3, 4, 5, 9}) {
        const FileFilter f = Filter(mode, 0, 0, "");
        EXPECT_FALSE(PassesFilter(Entry(".", 0, kNoFileTime, Attribute::Directory), f)) << mode;
        EXPECT_FALSE(PassesFilter(Entry("..", 0, kNoFileTime, Attribute::Directory), f)) << mode;
    }
    // PassesFilter itself ignores the Hidden attribute; hiding is left to IsVisibleFile.
    EXPECT_TRUE(PassesFilter(Entry(".bashrc", 10, 0, Attribute::Hidden), Filter(FileFilter::kNone)));
    EXPECT_TRUE(PassesFilter(Entry("...", 10), Filter(9)));
}

// Hidden needs settings.hidden, System needs settings.system, and an entry with both flags needs
// both settings. Directories are never visible, and the filter applies on top: ".profile" has
// extension "profile", not TXT.
TEST(IsVisibleFile, HiddenSystemAndDirectoriesWhateverTheFilter)
{
    Settings settings;
    const FileFilter all = Filter(FileFilter::kNone);
    const FileEntry hidden = Entry(".profile", 1, kNoFileTime, Attribute::Hidden);
    const FileEntry system = Entry("fifo", 0, kNoFileTime, Attribute::System);
    const FileEntry both = Entry(".sock", 0, kNoFileTime, Attribute::System | Attribute::Hidden);
    const FileEntry dotDir = Entry(".git", 0, kNoFileTime, Attribute::Directory | Attribute::Hidden);
    const FileEntry dir = Entry("src", 0, kNoFileTime, Attribute::Directory);
    const FileEntry plain = Entry("plain.TXT", 1);

    EXPECT_TRUE(IsVisibleFile(plain, settings, all));
    EXPECT_FALSE(IsVisibleFile(hidden, settings, all));
    EXPECT_FALSE(IsVisibleFile(system, settings, all));
    settings.hidden = 1;
    EXPECT_TRUE(IsVisibleFile(hidden, settings, all));
    EXPECT_FALSE(IsVisibleFile(both, settings, all));
    settings.system = 1;
    EXPECT_TRUE(IsVisibleFile(system, settings, all));
    EXPECT_TRUE(IsVisibleFile(both, settings, all));
    EXPECT_FALSE(IsVisibleFile(dir, settings, all));
    EXPECT_FALSE(IsVisibleFile(dotDir, settings, all));
    EXPECT_FALSE(IsVisibleFile(hidden, settings, Filter(FileFilter::kExtension)));
    EXPECT_TRUE(IsVisibleFile(plain, settings, Filter(FileFilter::kExtension)));

    settings.hidden = 0;
    // With hidden off, a hidden file fails under every known mode, whatever the filter.
    for (int mode : {0, 1, 2, 3, 4, 5})
        EXPECT_FALSE(IsVisibleFile(hidden, settings, Filter(mode, 0, 0, ""))) << mode;
}

// Of the opened directory, only files come back: ".git" and "sub" are left out, and so is the
// fifo, with settings.system left at 0. The rest follow name order without regard to case, with
// ".cfg" first.
TEST(VisibleFiles, TheDrawersOfAnOpenedDirectoryInItsOrder)
{
    test::TempDir dir;
    for (const char* name : {"d/B.TXT", "d/a.TXT", "d/c.txt", "d/.cfg", "d/.git/HEAD", "d/sub/x"})
        dir.MakeFile(name, 1);
    ASSERT_EQ(::mkfifo((dir / "d/fifo").c_str(), 0600), 0);
    DriveTree tree;
    tree.ResetToRoot(dir.Path());
    // "d" is the only entry made at the top of the temporary directory, so it is the root's first
    // entry.
    DirectoryNode* node = tree.OpenEntry(&tree.Root()->entries[0]);
    ASSERT_NE(node, nullptr);
    Settings settings;
    settings.hidden = 1;
    auto names = [](const std::vector<FileEntry*>& entries) {
        std::vector<std::string> n;
        for (const FileEntry* e : entries)
            n.emplace_back(e->Name());
        return n;
    };
    EXPECT_EQ(names(VisibleFiles(*node, settings, Filter(FileFilter::kNone))),
              (std::vector<std::string> {".cfg", "a.TXT", "B.TXT", "c.txt"}));
    EXPECT_EQ(names(VisibleFiles(*node, settings, Filter(FileFilter::kExtension))),
              (std::vector<std::string> {"a.TXT", "B.TXT"}));
}
