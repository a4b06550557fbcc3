// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilePattern.h"
#include "MatchList.h"
#include "SearchFiles.h"
#include "SearchForFileForm.h"
#include "SearchList.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace virlo;

namespace {

// Keeps the paths in the order SearchFiles reports them, so a test can check that order.
struct Recorder : SearchList {
    std::vector<std::string> paths;
    void Add(std::string path) override { paths.push_back(std::move(path)); }
};

// Runs the form's search to its end, as the dialog's polling would.
std::vector<std::string> Searched(SearchForFileForm& form)
{
    form.Search();
    // The 20 s deadline keeps a search that never ends from hanging the test; the check after the
    // loop then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (form.IsSearching() && std::chrono::steady_clock::now() < deadline) {
        // Poll takes in what the search has found so far; the 2 ms sleep keeps the loop from
        // spinning.
        form.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(form.IsSearching());
    return form.Results();
}

// A small tree with every case the search treats apart: hidden files and a hidden directory, a
// FIFO (a system file), links to directories (one of them a loop), names that differ in case and
// a name that is not UTF-8.
class SearchFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.MakeFile("README");
        root.MakeFile("a.log");
        root.MakeFile(".hidden.log");
        root.MakeFile("sub/b.log");
        root.MakeFile("sub/deeper/C.LOG");
        root.MakeFile(".dotdir/d.log");
        root.MakeFile("caf\xe9.log");
        root.MakeFile("\xc3\xa9t\xc3\xa9.txt"); // "été"
        // Twenty-five files in "many" give more than the default limit of twenty, so limits above
        // twenty can be seen.
        for (int i = 0; i < 25; ++i)
            root.MakeFile("many/f" + std::to_string(100 + i) + ".txt");
        ::mkfifo((root / "fifo.log").c_str(), 0644);
        ::symlink((root / "sub").c_str(), (root / "link").c_str());
        ::symlink(".", (root / "sub/loop").c_str());
    }

    std::string P(const std::string& relative) const { return root / relative; }

    test::TempDir root;
};

} // namespace

TEST(FilePattern, StarAndQuestionMarkWithoutRegardToCase)
{
    // Matching ignores case, also for non-ASCII letters; "*.*" matches names with no dot, a final
    // ".*" may match nothing, "?" takes one whole character, and a name that is not UTF-8 still
    // matches by wildcard but not by a spelled-out UTF-8 letter.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},         // every name, with or without a dot
        {"*.*", ".profile", true},
        {"*", "x", true},
        {"*.txt", "NOTES.TXT", true},
        {"*.txt", "notes.txt.gz", false},
        {"*.log", "x.log.log", true},
        {"readme.*", "README", true},    // a final ".*" may match nothing
        {"readme.*", "readme.md", true},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"?.c", ".c", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"abc", "abcd", false},
        {"", "a", false},                // an empty pattern matches nothing
        {"sub/*", "sub", false},         // names hold no "/"
        {"\xc3\x89T\xc3\x89.*", "\xc3\xa9t\xc3\xa9.txt", true}, // "ÉTÉ.*" finds "été.txt"
        {"?t?.txt", "\xc3\xa9t\xc3\xa9.txt", true},             // "?" is one character, not one byte
        {"*.LOG", "caf\xe9.log", true},                          // a name that is not UTF-8
        {"caf?.log", "caf\xe9.log", true},
        {"caf\xc3\xa9.log", "caf\xe9.log", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilePattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST_F(SearchFilesTest, ADirectorysMatchesComeBeforeThoseOfItsSubdirectories)
{
    test::TempDir chain;
    chain.MakeFile("x.log");
    chain.MakeFile("s/y.log");
    chain.MakeFile("s/t/u/z.log");
    chain.MakeFile("s/t/w.log");
    // In the chain, "w.log" in "s/t" comes before "z.log" in "s/t/u"; with a limit of 2 the search
    // stops after the first two matches.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {20, {chain / "x.log", chain / "s/y.log", chain / "s/t/w.log", chain / "s/t/u/z.log"}},
        {2, {chain / "x.log", chain / "s/y.log"}},
    };
    for (const auto& [limit, expected] : cases) {
        // Only the pattern and the limit are given; the remaining options keep their defaults.
        SearchOptions options {FilePattern("*.log"), limit};
        int counter = 0;
        Recorder list;
        SearchFiles(chain.Path(), options, counter, list);
        EXPECT_EQ(list.paths, expected);
        // The counter passed in ends up equal to the number of matches reported.
        EXPECT_EQ(counter, static_cast<int>(expected.size()));
    }
}

TEST_F(SearchFilesTest, LimitOneEndsTheSearchAtTheFirstMatchEvenDeepDown)
{
    test::TempDir deep;
    deep.MakeFile("one/two/three/target.dat");
    deep.MakeFile("one/two/three/four/other.dat");
    deep.MakeFile("one/two/three/four/five/more.dat");
    SearchOptions options {FilePattern("*.dat"), 1};
    int counter = 0;
    Recorder list;
    // The start path ends in "/", yet the expected match has no doubled separator; with a limit of
    // 1 nothing below "three" is listed.
    SearchFiles(deep.Path() + "/", options, counter, list);
    EXPECT_EQ(list.paths, std::vector<std::string> {deep / "one/two/three/target.dat"});
}

TEST_F(SearchFilesTest, TheFormListsTheMatchesSorted)
{
    const struct {
        const char* pattern;
        bool subdirectories, hidden, system;
        std::vector<std::string> expected;
    } cases[] = {
        // Hidden files are left out, but the hidden directory is searched; links are not entered.
        {"*.log", true, false, false, {P(".dotdir/d.log"), P("a.log"), P("caf\xe9.log"), P("sub/b.log"), P("sub/deeper/C.LOG")}},
        {"*.LOG", true, true, false,
         {P(".dotdir/d.log"), P(".hidden.log"), P("a.log"), P("caf\xe9.log"), P("sub/b.log"), P("sub/deeper/C.LOG")}},
        {"*.log", false, false, true, {P("a.log"), P("caf\xe9.log"), P("fifo.log")}},
        {"readme", true, false, false, {P("README")}},
        // A link is a file of its own.
        {"*.*", false, false, false, {P("a.log"), P("caf\xe9.log"), P("link"), P("README"), P("\xc3\xa9t\xc3\xa9.txt")}},
        {"nothing*", true, true, true, {}},
    };
    for (const auto& c : cases) {
        // The constructor takes the start directory and the hidden and system flags, while the
        // pattern and the subdirectory choice are fields set before Search.
        SearchForFileForm form(root.Path(), c.hidden, c.system);
        form.pattern = c.pattern;
        form.searchSubdirectories = c.subdirectories;
        // Results are sorted without regard to case: ".dotdir" comes before "a.log", "README"
        // comes after "link", and the non-ASCII name comes last. "fifo.log" appears only when
        // system files are included, and "sub/loop" is never entered, so the search ends.
        EXPECT_EQ(Searched(form), c.expected) << c.pattern;
    }
}

TEST_F(SearchFilesTest, TheLimitFieldFallsBackToTwenty)
{
    // Zero, negative, non-numeric, empty, trailing junk and overflowing text all give the default
    // of 20; surrounding spaces and a leading "+" are accepted.
    const std::pair<const char*, size_t> cases[] = {
        {"0", 20}, {"-3", 20}, {"abc", 20}, {"", 20}, {"7x", 20}, {"99999999999", 20},
        {"22", 22}, {" 5 ", 5}, {"+3", 3}, {"1", 1},
    };
    for (const auto& [text, expected] : cases) {
        SearchForFileForm form(root.Path() + "/many", false, false);
        form.limitText = text;
        EXPECT_EQ(Searched(form).size(), expected) << '"' << text << '"';
    }
}

TEST_F(SearchFilesTest, StartDirectoryAndChoice)
{
    // "/" is kept as given, and an empty start directory becomes the current working directory.
    EXPECT_EQ(SearchForFileForm("/", false, false).startDirectory, "/");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(SearchForFileForm("", false, false).startDirectory, cwd);

    SearchForFileForm form(root.Path(), false, false);
    EXPECT_EQ(form.pattern, "*.*");
    EXPECT_TRUE(form.searchSubdirectories);
    EXPECT_EQ(form.limitText, "20");
    form.pattern = "*.log";
    Searched(form);
    // Row 1 is "a.log" because ".dotdir/d.log" sorts first.
    form.SelectRow(1);
    EXPECT_EQ(form.result, P("a.log")); // after ".dotdir/d.log"
    EXPECT_EQ(form.SelectedRow(), 1);
    // Row -1 clears the choice, and the result becomes empty.
    form.SelectRow(-1);
    EXPECT_EQ(form.result, "");
    // A row is chosen again so that the next search is shown to clear a choice that exists.
    form.SelectRow(0);
    // A new search empties the list, and with it the choice.
    form.pattern = "nothing";
    EXPECT_TRUE(Searched(form).empty());
    EXPECT_EQ(form.result, "");
    EXPECT_EQ(form.SelectedRow(), -1);
}

TEST_F(SearchFilesTest, UnreadableDirectoriesAreSkippedSilently)
{
    root.MakeFile("locked/secret.log");
    ::chmod(root.Path().c_str(), 0755);
    ::chmod((root / "locked").c_str(), 0700);
    // The callable's return value comes back from RunUnprivileged; 100 marks that the locked file
    // was reported, so it can never pass as a count.
    const int found = test::RunUnprivileged([&] {
        // "nobody" may read the tree but not the locked directory.
        SearchOptions options {FilePattern("*.log"), 100, true, false, true};
        int counter = 0;
        Recorder list;
        SearchFiles(root.Path(), options, counter, list);
        for (const std::string& path : list.paths)
            if (path.find("secret") != std::string::npos)
                return 100;
        return counter;
    });
    // The six are the ".log" files made in SetUp other than "fifo.log".
    EXPECT_EQ(found, 6); // every other .log file, hidden ones included
}

TEST_F(SearchFilesTest, StopEndsTheSearchAtOnce)
{
    // A search of the whole system: it is far from done when it is stopped.
    SearchForFileForm form("/", true, true);
    form.limitText = "100000000";
    form.Search();
    // The sleep gives the search time to get going, so Stop finds it busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto before = std::chrono::steady_clock::now();
    form.Stop();
    // Stop must return within 50 ms even in the middle of a search of the whole system.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    EXPECT_FALSE(form.IsSearching());
    // After Stop, Poll reports nothing new and the result count stays as it was, so no matches
    // arrive late.
    const size_t listed = form.Results().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(form.Poll());
    EXPECT_EQ(form.Results().size(), listed);
}

TEST(MatchList, BatchesMergeIntoOneSortedListWithoutLosingAny)
{
    MatchList list;
    std::vector<std::string> all;
    // Batches that arrive while a merge runs wait for it; the last one is merged at once.
    for (int batch = 0; batch < 6; ++batch) {
        std::vector<std::string> found;
        // Each batch mixes directories and a lower- or upper-case "f", so the order depends on
        // case-insensitive sorting; the numbers batch * 50 + i make all 300 names distinct.
        for (int i = 0; i < 50; ++i)
            found.push_back("/d" + std::to_string((i * 7 + batch) % 13) + (i % 2 ? "/F" : "/f") + std::to_string(batch * 50 + i));
        all.insert(all.end(), found.begin(), found.end());
        // The second argument is true only for the last batch.
        list.Add(std::move(found), batch == 5);
        // Even batches wait for their merge to finish, while odd ones are added at once, so some
        // batches arrive while a merge is running.
        if (batch % 2 == 0)
            while (list.Pending() && !list.Ready())
                std::this_thread::yield();
        if (list.Ready())
            list.Show();
    }
    // Waits until nothing is pending, showing each finished merge; the deadline keeps a stuck
    // merge from hanging the test.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         list.Pending() && std::chrono::steady_clock::now() < deadline;)
        if (list.Ready())
            list.Show();
    std::vector<std::string> shown = list.Paths();
    // The shown list must be in the same case-insensitive order that QString comparison gives.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }));
    // Sorted by bytes, the shown list and every path added must be equal, so no path was lost or
    // doubled.
    std::sort(shown.begin(), shown.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(shown, all);
    // RowOf maps a listed path back to its row, and a path that is not listed gives -1.
    EXPECT_EQ(list.RowOf(list.Paths()[7]), 7);
    EXPECT_EQ(list.RowOf("/nowhere"), -1);
}
