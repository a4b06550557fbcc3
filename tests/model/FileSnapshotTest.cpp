// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSnapshot.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace virlo;

// Right after a write the stamp cannot be trusted, so every look reads the file again; only other
// bytes must make the reader parse again (the association editor reads the classes hundreds of
// times right after each change).
TEST(FileSnapshot, OnlyOtherBytesCountAsAChange)
{
    test::TempDir dir;
    const std::string path = dir.MakeFileWith("classes.ini", "[a]\n");
    FileSnapshot file(path);
    struct Step {
        const char* what;
        const char* bytes; // nullptr: the file is removed
        bool changed;
    } const steps[] = {
        {"the first look", "[a]\n", true},
        {"the same bytes just written", "[a]\n", false},
        {"other bytes of the same size", "[b]\n", true},
        {"longer", "[b]\n[c]\n", true},
        {"gone", nullptr, true},
        {"still gone", nullptr, false},
        {"back, empty", "", true},
        {"empty again", "", false},
    };
    for (const Step& step : steps) {
        if (!step.bytes)
            std::filesystem::remove(path);
        else if (step.what != steps[0].what)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << step.bytes;
        EXPECT_EQ(file.Refresh(), step.changed) << step.what;
        EXPECT_EQ(file.Bytes(), step.bytes ? step.bytes : "") << step.what;
    }
    file.Forget();
    EXPECT_TRUE(file.Refresh()) << "after Forget";
}
