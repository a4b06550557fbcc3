// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathFunctions.h"

#include <gtest/gtest.h>

using namespace virlo;

// Each pair is a path and the name FileNameOfPath must give for it. A trailing separator is
// dropped ("/dir/SUB/" gives "SUB"), the root and the empty path give an empty name, and a
// 300-character name is cut to its first 255 characters.
TEST(PathFunctions, FileNameOfPath)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/dir/FILE.TXT", "FILE.TXT"}, {"/dir/readme.html", "readme.html"}, {"/dir/SUB/", "SUB"},
        {"/", ""}, {"", ""}, {"x.y.z", "x.y.z"}, {"/v1.2/LONGNAME.HTML", "LONGNAME.HTML"},
        {"/dir/A", "A"}, {"/a/" + std::string(300, 'n'), std::string(255, 'n')},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameOfPath(path), name) << path;
}

TEST(PathFunctions, BaseNameAndExtension)
{
    EXPECT_EQ(BaseName("/d/readme.txt"), "readme");
    EXPECT_EQ(BaseName("/d/archive.tar.gz"), "archive");
    EXPECT_EQ(BaseName("/d/Makefile"), "Makefile");
    EXPECT_EQ(BaseName("AB"), "");   // short dotless names have no base name
    EXPECT_EQ(BaseName("ABC"), "");
    EXPECT_EQ(BaseName("ABCD"), "ABCD");
    // Extension takes the text after the first dot up to the next dot or '+'. So "archive.tar.gz"
    // gives "tar" and "name.a+b" gives "a", while a blank does not end it.
    EXPECT_EQ(Extension("readme.txt"), "txt");
    EXPECT_EQ(Extension("archive.tar.gz"), "tar");
    EXPECT_EQ(Extension("name.a+b"), "a");
    EXPECT_EQ(Extension("name.MP3 copy"), "MP3 copy");
    EXPECT_EQ(Extension("noext"), "");
}

TEST(PathFunctions, DirectoryPartPrefixAndSeparator)
{
    // DirectoryPart keeps the trailing separator. PathPrefix(n) gives the root plus n directory
    // levels, and nullopt once n reaches the level of the file name.
    EXPECT_EQ(DirectoryPart("/a/b/x.txt"), "/a/b/");
    EXPECT_EQ(DirectoryPart("x.txt"), "");
    EXPECT_EQ(PathPrefix(0, "/a/b/x.txt"), "/");
    EXPECT_EQ(PathPrefix(1, "/a/b/x.txt"), "/a/");
    EXPECT_EQ(PathPrefix(2, "/a/b/x.txt"), "/a/b/");
    EXPECT_EQ(PathPrefix(3, "/a/b/x.txt"), std::nullopt);
    // An empty path becomes the root; a path that already ends in a separator is left as it is.
    EXPECT_EQ(EnsureTrailingSeparator(""), "/");
    EXPECT_EQ(EnsureTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(EnsureTrailingSeparator("/a/"), "/a/");
}

TEST(PathFunctions, FileNameCharacters)
{
    // Letters, digits, the blank and these marks are accepted; the dot, the plus, the marks that
    // follow them and the separator are refused.
    for (char c : std::string("aZ09 !#%&()-^_{}~@`"))
        EXPECT_TRUE(IsFileNameChar(c)) << c;
    for (char c : std::string(".+,;=[]'\"*?/"))
        EXPECT_FALSE(IsFileNameChar(c)) << c;
    EXPECT_TRUE(IsFileNameChar('\xc3')); // a byte of a UTF-8 letter
}
