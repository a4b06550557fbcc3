// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace virlo;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Profile, MissingFileSectionOrKeyGivesTheDefault)
{
    test::TempDir dir;
    Profile profile(dir / "none/VIRLO.INI");
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 7), 7);
    EXPECT_EQ(profile.ReadString("OPTIONS", "FONTNAME", "ARIAL"), "ARIAL");
}

TEST(Profile, SectionsAndKeysMatchWithoutRegardToCase)
{
    test::TempDir dir;
    Profile profile(dir.MakeFileWith("VIRLO.INI", "[options]\nHidden = 1\n  fontname=Liberation Sans  \n"));
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 0), 1);
    EXPECT_EQ(profile.ReadString("Options", "FONTNAME", ""), "Liberation Sans");
}

TEST(Profile, IntegerReadsTakeTheLeadingNumber)
{
    test::TempDir dir;
    Profile profile(dir.MakeFileWith("VIRLO.INI", "[S]\nA=12abc\nB=abc\nC=-5\nD=\n"));
    EXPECT_EQ(profile.ReadInt("S", "A", 9), 12);
    EXPECT_EQ(profile.ReadInt("S", "B", 9), 0);
    EXPECT_EQ(profile.ReadInt("S", "C", 9), -5);
    EXPECT_EQ(profile.ReadInt("S", "D", 9), 0);
}

TEST(Profile, WriteKeepsCommentsOrderAndUnknownKeys)
{
    test::TempDir dir;
    const std::string path = dir.MakeFileWith("VIRLO.INI",
        "; my settings\n[OPTIONS]\nHIDDEN=0\nMYOWNKEY=x\n\n[SIZES]\n; tuned by hand\nWIDE=10\n");
    Profile profile(path);
    ASSERT_TRUE(profile.WriteInt("options", "hidden", 1));   // in place, original spelling kept
    ASSERT_TRUE(profile.WriteInt("OPTIONS", "SYSTEM", 1));   // appended after the section's last key
    ASSERT_TRUE(profile.WriteInt("SOUND", "VOLUME", 100));   // a new section at the end
    EXPECT_EQ(ReadAll(path),
              "; my settings\n[OPTIONS]\nHIDDEN=1\nMYOWNKEY=x\nSYSTEM=1\n\n[SIZES]\n; tuned by hand\n"
              "WIDE=10\n\n[SOUND]\nVOLUME=100\n");
}

TEST(Profile, ValuesAreWrittenOnOneLine)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    ASSERT_TRUE(profile.WriteString("OPTIONS", "FONTNAME", "Evil\n[SIZES]\nWIDE=999\r"));
    EXPECT_EQ(profile.ReadString("OPTIONS", "FONTNAME", ""), "Evil [SIZES] WIDE=999");
    EXPECT_EQ(profile.ReadString("SIZES", "WIDE", "none"), "none");
}

TEST(Profile, WriteCreatesTheDirectoryAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    Profile profile(dir / "config/virlo/VIRLO.INI");
    ASSERT_TRUE(profile.WriteInt("LOCATION", "LEFT", 30));
    EXPECT_EQ(profile.ReadInt("LOCATION", "LEFT", 0), 30);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "config/virlo"))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(Profile, AnUnwritableLocationFailsQuietly)
{
    test::TempDir dir;
    const std::string blocker = dir.MakeFile("file");
    Profile profile(blocker + "/VIRLO.INI"); // a file stands where the directory should be
    EXPECT_FALSE(profile.WriteInt("OPTIONS", "HIDDEN", 1));
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 4), 4);
}

TEST(Profile, DefaultPathFollowsTheEnvironment)
{
    ::setenv("VIRLO_INI", "/tmp/x/VIRLO.INI", 1);
    EXPECT_EQ(Profile::DefaultPath(), "/tmp/x/VIRLO.INI");
    ::unsetenv("VIRLO_INI");
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Profile::DefaultPath(), "/tmp/cfg/virlo/VIRLO.INI");
}
