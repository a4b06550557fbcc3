// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"
#include "TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace virlo;

namespace {

// Reads the whole file in binary mode, so the expected texts are compared byte for byte with no
// line ending translated.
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
    // The directory "none" does not exist, so each read falls back to the default it was given.
    Profile profile(dir / "none/VIRLO.INI");
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 7), 7);
    EXPECT_EQ(profile.ReadString("OPTIONS", "FONTNAME", "ARIAL"), "ARIAL");
}

TEST(Profile, SectionsAndKeysMatchWithoutRegardToCase)
{
    test::TempDir dir;
    // The section and the key are spelt in other cases, and blanks around the '=' and around the
    // value are trimmed.
    Profile profile(dir.MakeFileWith("VIRLO.INI", "[options]\nHidden = 1\n  fontname=Liberation Sans  \n"));
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 0), 1);
    EXPECT_EQ(profile.ReadString("Options", "FONTNAME", ""), "Liberation Sans");
}

TEST(Profile, IntegerReadsTakeTheLeadingNumber)
{
    test::TempDir dir;
    // Only a missing key gives the default. "12abc" reads 12, while text with no leading number
    // and an empty value both read 0.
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
    // HIDDEN keeps the file's spelling. SYSTEM goes after MYOWNKEY but before the blank line, and
    // the new section follows the last line after a blank line of its own. Comments and the
    // unknown key stay where they were.
    EXPECT_EQ(ReadAll(path),
              "; my settings\n[OPTIONS]\nHIDDEN=1\nMYOWNKEY=x\nSYSTEM=1\n\n[SIZES]\n; tuned by hand\n"
              "WIDE=10\n\n[SOUND]\nVOLUME=100\n");
}

TEST(Profile, DeletingAKeyRemovesEveryLineOfItAndNothingElse)
{
    test::TempDir dir;
    // The same key twice and the section in two parts: deleting the first line alone would bring
    // the second to light.
    const std::string path = dir.MakeFileWith("VIRLO.INI",
        "[LAUNCH_LIST]\n; mine\nPROGRAM0=/a\nprogram0=/b\nPROGRAM1=/c\n[OPTIONS]\nPROGRAM0=keep\n"
        "[launch_list]\nPROGRAM0=/d\n");
    Profile profile(path);
    ASSERT_TRUE(profile.DeleteKey("launch_list", "Program0"));
    EXPECT_EQ(profile.ReadString("LAUNCH_LIST", "PROGRAM0", "none"), "none");
    // Both spellings in the first part and the line in the second part of the section are gone.
    // The comment, PROGRAM0 in OPTIONS and the now empty "[launch_list]" header all remain.
    EXPECT_EQ(ReadAll(path), "[LAUNCH_LIST]\n; mine\nPROGRAM1=/c\n[OPTIONS]\nPROGRAM0=keep\n[launch_list]\n");
    EXPECT_TRUE(profile.DeleteKey("LAUNCH_LIST", "PROGRAM7")); // nothing to delete is no failure

    // Several changes in one rewrite.
    ASSERT_TRUE(profile.Edit([](ProfileText& text) {
        text.Remove("LAUNCH_LIST", "PROGRAM1");
        text.Set("LAUNCH_LIST", "PROGRAM0", "/e");
    }));
    // With PROGRAM1 removed the section has no key left, so the new PROGRAM0 is put straight after
    // the header, ahead of the comment.
    EXPECT_EQ(ReadAll(path), "[LAUNCH_LIST]\nPROGRAM0=/e\n; mine\n[OPTIONS]\nPROGRAM0=keep\n[launch_list]\n");
}

TEST(Profile, ValuesAreWrittenOnOneLine)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    // Each '\n' and '\r' in the value is written as a blank, so the "[SIZES]" inside it opens no
    // section and WIDE is never a key.
    ASSERT_TRUE(profile.WriteString("OPTIONS", "FONTNAME", "Evil\n[SIZES]\nWIDE=999\r"));
    EXPECT_EQ(profile.ReadString("OPTIONS", "FONTNAME", ""), "Evil [SIZES] WIDE=999 "); // the break's blank kept
    EXPECT_EQ(profile.ReadString("SIZES", "WIDE", "none"), "none");
}

TEST(Profile, WriteCreatesTheDirectoryAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    Profile profile(dir / "config/virlo/VIRLO.INI");
    ASSERT_TRUE(profile.WriteInt("LOCATION", "LEFT", 30));
    EXPECT_EQ(profile.ReadInt("LOCATION", "LEFT", 0), 30);
    // The directory holds only VIRLO.INI itself.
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
    // The write returns false rather than throwing, and the read still gives the default.
    EXPECT_FALSE(profile.WriteInt("OPTIONS", "HIDDEN", 1));
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 4), 4);
}

TEST(Profile, DefaultPathFollowsTheEnvironment)
{
    ::setenv("VIRLO_INI", "/tmp/x/VIRLO.INI", 1);
    // VIRLO_INI names the file itself. Without it, XDG_CONFIG_HOME names the directory under which
    // "virlo/VIRLO.INI" is taken.
    EXPECT_EQ(Profile::DefaultPath(), "/tmp/x/VIRLO.INI");
    ::unsetenv("VIRLO_INI");
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Profile::DefaultPath(), "/tmp/cfg/virlo/VIRLO.INI");
}

TEST(Profile, OnePairOfEnclosingQuotesIsRemoved)
{
    test::TempDir dir;
    Profile profile(dir.MakeFileWith("VIRLO.INI",
                                     "[OPTIONS]\nFONTNAME=\"Courier New\"\nA='single'\nB=\"mixed'\nC=\"\"\nD=\"\nE=\"\"x\"\"\n"
                                     "F=  \"  padded  \"  \nG=\"12\"\nH=say \"hi\"\n"));
    // One matching pair of quotes is removed, and only the outer pair. Mismatched quotes, a lone
    // quote and quotes inside the text stay. Blanks outside the quotes are trimmed and those
    // inside are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"FONTNAME", "Courier New"}, {"A", "single"}, {"B", "\"mixed'"}, {"C", ""}, {"D", "\""},
        {"E", "\"x\""}, {"F", "  padded  "}, {"H", "say \"hi\""},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(profile.ReadString("OPTIONS", key, "?"), value) << key;
    // A quoted number still reads as an integer.
    EXPECT_EQ(profile.ReadInt("OPTIONS", "G", 0), 12);
}

TEST(Profile, WrittenValuesReadBackExactly)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    // Each value overwrites the one before and must read back unchanged, including padding,
    // quotes, '=', ';' and text that looks like a section header.
    for (const std::string value : {"plain", "  padded  ", "\"quoted\"", "'single'", "", "\"", "\"\"", "a=b; c",
                                    "[SIZES]", "\t tab"}) {
        ASSERT_TRUE(profile.WriteString("OPTIONS", "VALUE", value));
        EXPECT_EQ(profile.ReadString("OPTIONS", "VALUE", "?"), value) << value;
    }
    // Only the last value is left, quoted, so its leading tab and blank survive the trimming on
    // read.
    EXPECT_EQ(ReadAll(dir / "VIRLO.INI"), "[OPTIONS]\nVALUE=\"\t tab\"\n");
}

TEST(Profile, WhatIsNotARegularFileReadsEmptyAtOnceAndIsLeftAlone)
{
    test::TempDir dir;
    const std::string fifo = dir / "VIRLO.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Profile profile(fifo); // no writer ever comes: a blocking open would wait forever
    // The read gives the default without waiting for a writer. The write fails and the FIFO stays
    // a FIFO.
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 3), 3);
    EXPECT_FALSE(profile.WriteInt("OPTIONS", "HIDDEN", 1));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A directory at the path and the character device /dev/zero are treated like the FIFO:
    // defaults on read, failure on write.
    Profile folder(dir.MakeDir("folder.ini"));
    EXPECT_EQ(folder.ReadString("OPTIONS", "FONTNAME", "ARIAL"), "ARIAL");
    EXPECT_FALSE(folder.WriteInt("OPTIONS", "HIDDEN", 1));
    EXPECT_EQ(Profile("/dev/zero").ReadInt("OPTIONS", "HIDDEN", 5), 5);
}

TEST(Profile, ASymbolicLinkIsWrittenThroughToItsTarget)
{
    test::TempDir dir;
    const std::string target = dir.MakeFileWith("dotfiles/virlo.ini", "; kept in git\n[OPTIONS]\nHIDDEN=0\n");
    dir.MakeDir("config/virlo");
    // The relative target is resolved from the link's own directory, config/virlo/../../dotfiles.
    std::filesystem::create_symlink("../../dotfiles/virlo.ini", dir / "config/virlo/hop"); // relative, two hops
    std::filesystem::create_symlink(dir / "config/virlo/hop", dir / "config/virlo/VIRLO.INI");
    Profile profile(dir / "config/virlo/VIRLO.INI");
    ASSERT_TRUE(profile.WriteInt("OPTIONS", "HIDDEN", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config/virlo/VIRLO.INI"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config/virlo/hop"));
    // Both links stay links and only the final target is rewritten, with its comment kept.
    EXPECT_EQ(ReadAll(target), "; kept in git\n[OPTIONS]\nHIDDEN=1\n");
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", 0), 1);
    for (const char* folder : {"config/virlo", "dotfiles"}) {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / folder))
            ++entries;
        // config/virlo holds just the two links and dotfiles just the target.
        EXPECT_EQ(entries, folder == std::string("dotfiles") ? 1 : 2) << folder; // no temporary file left
    }

    // A dangling link gets its target; a loop of links is not written at all.
    std::filesystem::create_symlink(dir / "new/virlo.ini", dir / "dangling");
    dir.MakeDir("new");
    // The link is made before its target's directory exists. The write then creates the file the
    // link names.
    EXPECT_TRUE(Profile(dir / "dangling").WriteInt("OPTIONS", "SYSTEM", 1));
    EXPECT_EQ(ReadAll(dir / "new/virlo.ini"), "[OPTIONS]\nSYSTEM=1\n");
    std::filesystem::create_symlink(dir / "loop2", dir / "loop1");
    std::filesystem::create_symlink(dir / "loop1", dir / "loop2");
    // The loop resolves to no target, so the write reports failure.
    EXPECT_FALSE(Profile(dir / "loop1").WriteInt("OPTIONS", "SYSTEM", 1));
}

TEST(Profile, EveryReadSeesTheFileAsItIsNow)
{
    test::TempDir dir;
    const std::string path = dir.MakeFileWith("VIRLO.INI", "[SOUND]\nVOLUME=10\n");
    // The modification time is set far in the past, and the pause lets the file count as settled
    // before the first read.
    test::SetModificationTime(path, 1'000'000'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // settled: the parsed file may be kept
    Profile profile(path);
    EXPECT_EQ(profile.ReadInt("SOUND", "VOLUME", 0), 10);
    EXPECT_EQ(profile.ReadInt("SOUND", "VOLUME", 0), 10);
    // Rewritten in place by hand, same size; then replaced by another instance.
    std::ofstream(path, std::ios::binary | std::ios::in) << "[SOUND]\nVOLUME=20\n";
    EXPECT_EQ(profile.ReadInt("SOUND", "VOLUME", 0), 20);
    ASSERT_TRUE(Profile(path).WriteInt("SOUND", "VOLUME", 30));
    EXPECT_EQ(profile.ReadInt("SOUND", "VOLUME", 0), 30);
    std::filesystem::remove(path);
    // Once the file is gone, reads give the default again.
    EXPECT_EQ(profile.ReadInt("SOUND", "VOLUME", 7), 7);
}
