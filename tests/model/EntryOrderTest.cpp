// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTime.h"
#include "DetailLine.h"
#include "EntryOrder.h"
#include "FileEntry.h"
#include "TextCompare.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace virlo;

namespace {

// Sizes built from this pass 4 GB, so a size kept in 32 bits would go wrong. For example, 4 * kGiB
// + 1 has low 32 bits of just 1.
constexpr uint64_t kGiB = 1024ull * 1024 * 1024;

// Builds a heap FileEntry from a FindData that has only the name, size, last write time and
// attributes set. The time defaults to kNoFileTime, so the entry has no usable date.
std::unique_ptr<FileEntry> Entry(const std::string& name, uint64_t size = 0, int64_t written = kNoFileTime,
                                 uint32_t attributes = 0)
{
    FindData data;
    data.name = name;
    data.size = size;
    data.lastWriteTime = written;
    data.attributes = attributes;
    return std::make_unique<FileEntry>(data);
}

// A directory is only an entry with the Directory attribute, zero size and no time.
std::unique_ptr<FileEntry> Dir(const std::string& name)
{
    return Entry(name, 0, kNoFileTime, Attribute::Directory);
}

// The names of `entries` after sorting them the way a directory is read with `order`.
std::vector<std::string> SortedNames(std::vector<std::unique_ptr<FileEntry>> entries, int order)
{
    // CompareEntries(...) < 0 serves as the strict less-than. std::sort leaves ties in no fixed
    // order, so each expected list here is made of entries that compare unequal.
    std::sort(entries.begin(), entries.end(),
              [order](const auto& a, const auto& b) { return CompareEntries(*a, *b, order) < 0; });
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.emplace_back(e->Name());
    return names;
}

// Packs move-only unique_ptrs into a vector in argument order, which a braced initializer list
// cannot do. The comma fold pushes them left to right.
template <typename... E>
std::vector<std::unique_ptr<FileEntry>> List(E... e)
{
    std::vector<std::unique_ptr<FileEntry>> v;
    (v.push_back(std::move(e)), ...);
    return v;
}

} // namespace

// Whatever the file order, directories come last and are sorted by name without regard to case.
TEST(EntryOrder, FilesBeforeDirectoriesAndDirectoriesAlwaysByName)
{
    for (int order : {kSortByName, kSortByExtension, kSortByDate, kSortBySize}) {
        auto entries = List(Dir("ZDIR"), Entry("B.TXT", 1, 100), Dir("AAA"), Entry("a.doc", 2, 200),
                            Dir(".."), Dir("."));
        // Each list holds six entries, so names.end() - 2 always points at the last two.
        const auto names = SortedNames(std::move(entries), order);
        // "." and ".." fail IsDirectory, so they sort among the files.
        EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
                  (std::vector<std::string> {"AAA", "ZDIR"})) << "order " << order;
    }
    // Under name order, "a.doc" precedes "B.TXT" and "aaa" precedes "ZDIR": case is ignored for
    // files and directories alike.
    EXPECT_EQ(SortedNames(List(Dir("ZDIR"), Entry("B.TXT"), Dir("aaa"), Entry("a.doc")), kSortByName),
              (std::vector<std::string> {"a.doc", "B.TXT", "aaa", "ZDIR"}));
}

TEST(EntryOrder, FileOrders)
{
    // The entries are move-only, so the cases cannot be copied. The loop below takes each one by
    // reference and moves its entries out.
    struct Case {
        const char* what;
        int order;
        std::vector<std::unique_ptr<FileEntry>> entries;
        std::vector<std::string> expected;
    };
    // The extension cases fit only if the key joins extension and base with nothing between.
    // "Q.AB" gives "ABQ", which sorts before "AZZ" from "ZZ.A"; with a dot, "A.ZZ" would come
    // first. The size case puts 4 GB + 1 after 3 GB, so the full 64-bit size is compared.
    Case cases[] = {
        {"name without regard to case", kSortByName, List(Entry("b.COM"), Entry("A.com"), Entry("a.bat")),
         {"a.bat", "A.com", "b.COM"}},
        {"extension, then base name", kSortByExtension, List(Entry("b.COM"), Entry("a.COM"), Entry("x.BAT")),
         {"x.BAT", "a.COM", "b.COM"}},
        {"short dotless names have an empty key", kSortByExtension, List(Entry("b.COM"), Entry("AB"), Entry(".ab")),
         {"AB", ".ab", "b.COM"}},
        {"the key has no separator", kSortByExtension, List(Entry("ZZ.A"), Entry("Q.AB")), {"Q.AB", "ZZ.A"}},
        {"oldest first, no time first", kSortByDate,
         List(Entry("new", 0, 2000000000), Entry("old", 0, 1000000000), Entry("never")), {"never", "old", "new"}},
        {"smallest first, true sizes past 4 GB", kSortBySize,
         List(Entry("five", 5 * kGiB), Entry("fourplus", 4 * kGiB + 1), Entry("two", 2), Entry("three", 3 * kGiB)),
         {"two", "three", "fourplus", "five"}},
    };
    for (auto& c : cases)
        EXPECT_EQ(SortedNames(std::move(c.entries), c.order), c.expected) << c.what;
}

// CompareFiles gives 0 for equal sizes and a positive value when the first is larger. Because a
// and b tie, only the front of the sorted list is checked.
TEST(EntryOrder, EqualSizesCompareEqual)
{
    auto a = Entry("a", 10), b = Entry("b", 10), c = Entry("c", 2);
    EXPECT_EQ(CompareFiles(*a, *b, kSortBySize), 0);
    EXPECT_GT(CompareFiles(*a, *c, kSortBySize), 0);
    EXPECT_EQ(SortedNames(List(Entry("a", 10), Entry("c", 2), Entry("b", 10)), kSortBySize).front(), "c");
}

// Each instant is one hour past local midnight, so it stays on the named local date. CalendarTime
// keeps years 1901 through 2099 and maps anything else, including kNoFileTime, to 0.
TEST(CalendarTime, YearsOutside1901To2099GiveZero)
{
    const std::time_t early = LocalMidnight(1900, 12, 31) + 3600;
    const std::time_t first = LocalMidnight(1901, 1, 1) + 3600;
    const std::time_t last = LocalMidnight(2099, 12, 31) + 3600;
    const std::time_t late = LocalMidnight(2100, 1, 1) + 3600;
    EXPECT_EQ(CalendarTime(early), 0);
    EXPECT_EQ(CalendarTime(first), first);
    EXPECT_EQ(CalendarTime(last), last);
    EXPECT_EQ(CalendarTime(late), 0);
    EXPECT_EQ(CalendarTime(kNoFileTime), 0);
    // The entry stores its time through the same limit, so a write time in 2100 reads back as 0.
    EXPECT_EQ(Entry("x", 0, late)->LastWriteTime(), 0);
}

TEST(CalendarTime, LocalDaysAndMonthLengths)
{
    // 23 hours past midnight is still on 29 February, in the last hour of that day.
    const LocalDate d = LocalDateOf(LocalMidnight(2020, 2, 29) + 23 * 3600);
    EXPECT_EQ(d.year, 2020);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(DaysInMonth(2020, 2), 29);
    EXPECT_EQ(DaysInMonth(2019, 2), 28);
    // These cover the leap-year rules: 2000 is divisible by 400 and is a leap year, while 2100 is
    // divisible by 100 and is not. Month 13 is out of range and gives 0.
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2019, 4), 30);
    EXPECT_EQ(DaysInMonth(2019, 13), 0);
}

// K is bytes divided by 1024 and rounded down, so 1023 gives 0 and 5 GiB gives 5242880. The date
// prints as month-day-year with no leading zeros. The flags come in this order: Hid, Sys, then R/O
// or R/W, then Arc. Each flag before Arc ends with a comma even when Arc is absent.
TEST(DetailLine, AttributeFlagsAndLargeSizes)
{
    const std::time_t written = LocalMidnight(2003, 11, 5) + 12 * 3600;
    struct Case {
        uint64_t size;
        uint32_t attributes;
        std::string expected;
    } cases[] = {
        {0, 0, "0 Bytes (0 K)  11-5-2003  R/W,"},
        {1023, Attribute::System | Attribute::Archive, "1023 Bytes (0 K)  11-5-2003  Sys,R/W,Arc"},
        {1024, Attribute::Hidden | Attribute::System | Attribute::ReadOnly, "1024 Bytes (1 K)  11-5-2003  Hid,Sys,R/O,"},
        {5 * kGiB, 0, "5368709120 Bytes (5242880 K)  11-5-2003  R/W,"},
    };
    for (const Case& c : cases) {
        const auto e = Entry("f", c.size, written, c.attributes);
        EXPECT_EQ(DetailLine(*e), c.expected);
        // The list form is the same line with three leading spaces.
        EXPECT_EQ(ListDetailLine(*e), "   " + c.expected);
    }
}

namespace {

// Names that stress the comparison: case in and out of ASCII, characters whose folding is not
// their lower case, characters beyond the first plane (two UTF-16 units), bytes that are not UTF-8,
// and names that start alike and end differently.
std::vector<std::string> TrickyNames()
{
    const std::vector<std::string> pieces = {
        "a", "A", "b", "Z", "z", "_", "~", ".", " ", "0", "9", "[", "`", "\x7f",
        "\xC3\xA9", "\xC3\x89",             // é É
        "\xC3\x9F", "\xE1\xBA\x9E",         // ß ẞ
        "\xCE\xA3", "\xCF\x83", "\xCF\x82", // Σ σ ς
        "\xC4\xB0", "\xC4\xB1",             // İ ı
        "\xEF\xBC\xA1",                     // Ａ (fullwidth)
        "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", // 𐐀 𐐨
        "\xF0\x9F\x98\x80",                 // an emoji
        "\xFF", "\xC3", "\xE2\x82",         // not UTF-8
    };
    std::vector<std::string> names = pieces;
    // A fixed seed yields the same 400 names on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    for (int i = 0; i < 400; ++i) {
        std::string name;
        // Each generated name joins 1 to 6 pieces, chosen with repeats.
        const int length = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k)
            name += pieces[random() % pieces.size()];
        names.push_back(name);
    }
    return names;
}

// Reduces any comparison result to -1, 0 or 1, since both comparisons are checked only by sign.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// Deriving every fact from the name's hash keeps each name's entry the same within a run. Sizes
// fall in 0..6, dates on one of five days, and about one entry in four is a directory. This gives
// many ties under size and date order.
std::vector<FileEntry> Entries(const std::vector<std::string>& names)
{
    std::vector<FileEntry> entries;
    for (const std::string& name : names) {
        // Facts that follow from the name, so that a shuffled list holds the same entries.
        const size_t h = std::hash<std::string>()(name);
        FindData data;
        data.name = name;
        data.size = h % 7;
        data.lastWriteTime = 1600000000 + static_cast<int64_t>(h % 5) * 86400;
        data.attributes = h % 4 == 0 ? Attribute::Directory : 0;
        entries.emplace_back(data);
    }
    return entries;
}

} // namespace

// 30 pieces plus 400 generated names make 430 names and 184900 ordered pairs. For every pair, a
// plain byte compare of the keys must match CompareNoCase in sign, and no key may hold a zero
// byte.
TEST(SortKey, OrdersAsTheComparisonDoes)
{
    const std::vector<std::string> names = TrickyNames();
    std::vector<std::string> keys;
    for (const std::string& n : names) {
        std::string key;
        AppendSortKey(n, key);
        EXPECT_EQ(key.find('\0'), std::string::npos);
        keys.push_back(key);
    }
    int compared = 0;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = 0; j < names.size(); ++j) {
            const int expected = Sign(CompareNoCase(names[i], names[j]));
            // ASSERT stops at the first mismatch instead of reporting thousands of them.
            ASSERT_EQ(Sign(keys[i].compare(keys[j])), expected)
                << testing::PrintToString(names[i]) << " against " << testing::PrintToString(names[j]);
            ++compared;
        }
    EXPECT_GT(compared, 100000);
}

// SortedOrder returns a permutation of indices into entries. Adjacent entries must never decrease
// under CompareEntries. Ties are broken by name without regard to case, then by bytes, so three
// shuffles (seeds 0, 1, 2) must give the same names.
TEST(SortedOrder, FollowsCompareEntriesWhateverOrderTheEntriesCameIn)
{
    std::vector<std::string> names = TrickyNames();
    // The README variants tie without regard to case, so only the byte tie-break can order them.
    // "." and ".." are named entries that, per the first test, sort among the files rather than as
    // directories.
    names.insert(names.end(), {".", "..", "README", "readme", "ReadMe", "x.TXT", "y.txt", "Q.AB", "ZZ.A", "AB"});
    for (int order : {kSortByName, kSortByExtension, kSortByDate, kSortBySize}) {
        std::vector<std::string> sortedNames;
        for (int shuffle = 0; shuffle < 3; ++shuffle) {
            std::shuffle(names.begin(), names.end(), std::mt19937(shuffle));
            // The entries are rebuilt after each shuffle. Their facts follow from their names, so
            // every shuffle sorts the same set.
            const std::vector<FileEntry> entries = Entries(names);
            const std::vector<uint32_t> sorted = SortedOrder(entries, order);
            ASSERT_EQ(sorted.size(), entries.size());
            std::vector<std::string> these;
            for (size_t k = 0; k < sorted.size(); ++k) {
                const FileEntry& e = entries[sorted[k]];
                these.emplace_back(e.Name());
                if (k == 0)
                    continue;
                const FileEntry& before = entries[sorted[k - 1]];
                const int c = CompareEntries(before, e, order);
                ASSERT_LE(c, 0) << "order " << order << ": " << testing::PrintToString(std::string(before.Name()))
                                << " before " << testing::PrintToString(std::string(e.Name()));
                // Equal entries: by name without regard to case, then by bytes.
                if (c == 0) {
                    const int byName = CompareNoCase(before.Name(), e.Name());
                    // By bytes, "README" < "ReadMe" < "readme", since upper case letters come
                    // before lower case in ASCII.
                    ASSERT_TRUE(byName < 0 || (byName == 0 && before.Name() <= e.Name()))
                        << testing::PrintToString(std::string(before.Name())) << " before "
                        << testing::PrintToString(std::string(e.Name()));
                }
            }
            // The first shuffle has nothing to compare with; each later one must match the one
            // before.
            if (shuffle > 0) {
                EXPECT_EQ(these, sortedNames) << "order " << order;
            }
            sortedNames = these;
        }
    }
}
