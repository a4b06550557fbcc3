// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"
#include "ProfileEncoding.h"
#include "SettingKeys.h"
#include "Settings.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace virlo;

namespace {

// One step of an 8-bit colour component.
constexpr float kStep = 1.0f / 255.0f;

// Starts from Defaults, so every key the text lacks keeps its default value.
Settings LoadFrom(const std::string& iniText, bool anotherInstance = false)
{
    test::TempDir dir;
    Profile profile(dir.MakeFileWith("VIRLO.INI", iniText));
    Settings s = Settings::Defaults("/data/");
    s.Load(profile, "/data/", anotherInstance);
    return s;
}

} // namespace

TEST(Settings, ScaledValuesAreDividedByTheirScale)
{
    // MOVEMENT is divided by 10, HEIGHT by 100 and ZSPACE by 5 (40 gives 8). DELTAANGLE is read as
    // it stands.
    const Settings s = LoadFrom("[SIZES]\nMOVEMENT=25\nHEIGHT=15\nZSPACE=40\nDELTAANGLE=45\n");
    EXPECT_FLOAT_EQ(s.movement, 2.5f);
    EXPECT_FLOAT_EQ(s.height, 0.15f);
    EXPECT_FLOAT_EQ(s.zSpace, 8.0f);
    EXPECT_FLOAT_EQ(s.deltaAngle, 45.0f);
}

TEST(Settings, EmptyScaledOrColourTextGivesTheDefaultButNonNumbersReadAsZero)
{
    // Empty text keeps the default: MOVEMENT 1.0, and TEXT stays cyan. Text that is not a number
    // reads as 0: WIDE becomes 0, and LINE becomes black with alpha 1.
    const Settings s = LoadFrom("[SIZES]\nMOVEMENT=\nWIDE=abc\n[COLORS]\nTEXT=\nLINE=xyz\n");
    EXPECT_FLOAT_EQ(s.movement, 1.0f);
    EXPECT_FLOAT_EQ(s.wide, 0.0f);
    EXPECT_EQ(s.text, (Color {0, 1, 1, 1}));
    EXPECT_EQ(s.line, (Color {0, 0, 0, 1}));
}

TEST(Settings, ColoursDecodeTheirBytesAndKeepTheDefaultAlpha)
{
    // Red is the lowest byte, so 255 gives pure red. 128 in each byte gives 128/255 for each
    // component, and the floor keeps its default alpha of 0.8.
    const Settings s = LoadFrom("[COLORS]\nROW2=255\nFLOOR=" + std::to_string(128 + 256 * 128 + 65536 * 128) + "\n");
    EXPECT_EQ(s.row[1], (Color {1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(s.floor.r, 128 * kStep);
    EXPECT_FLOAT_EQ(s.floor.g, 128 * kStep);
    EXPECT_FLOAT_EQ(s.floor.b, 128 * kStep);
    EXPECT_FLOAT_EQ(s.floor.a, 0.8f);
}

TEST(Settings, ColourComponentsTruncateOnWrite)
{
    // Each component is multiplied by 255 and truncated: 0.999 gives 254.7, so 254, and 0.5 gives
    // 127 in the green byte, 127 * 256.
    EXPECT_EQ(EncodeColor({0.999f, 0, 0, 1}), 254);
    EXPECT_EQ(EncodeColor({1, 1, 1, 1}), 0xFFFFFF);
    EXPECT_EQ(EncodeColor({0, 0.5f, 0, 1}), 127 * 256);
}

TEST(Settings, MissingFileGivesEveryDefault)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    // A default-constructed Settings, not Defaults, still gets every default from Load when the
    // file is missing.
    Settings s;
    s.Load(profile, "/data/", false);
    const Settings d = Settings::Defaults("/data/");
    EXPECT_EQ(s.fontName, "ARIAL");
    EXPECT_EQ(s.animation, 2);
    EXPECT_EQ(s.layout, 1);
    EXPECT_EQ(s.gridType, 2);
    EXPECT_EQ(s.volume, 64);
    EXPECT_EQ(s.music, 1);
    EXPECT_EQ(s.shortSound, "/data/jet_short.wav");
    EXPECT_EQ(s.completeSound, "/data/orchest.wav");
    EXPECT_EQ(s.songName, "/data/virlo.mid");
    EXPECT_EQ(s.selColor, d.selColor);
    EXPECT_FLOAT_EQ(s.FarPlane(), 200.0f);
    EXPECT_EQ(s.liveRefresh, 1);
    EXPECT_EQ(s.trash, 0);
}

TEST(Settings, DamagedOrBinaryProfileLoadsWithoutCrashing)
{
    std::string garbage;
    // A fixed seed gives the same bytes on every run. The malformed lines follow, and ROW1 is too
    // large for an int.
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>(random() % 256);
    garbage += "\n[SIZES\nWIDE\n=5\n[]\n=\n[COLORS]\nROW1=99999999999999999999\n";
    const Settings s = LoadFrom(garbage);
    // "WIDE" and "=5" stand on separate lines, so WIDE keeps its default of 1.0.
    EXPECT_FLOAT_EQ(s.wide, 1.0f);
    EXPECT_EQ(s.fontName, "ARIAL");
}

TEST(Settings, SecondInstanceReadsMusicOffWithoutWritingIt)
{
    test::TempDir dir;
    const std::string path = dir.MakeFileWith("VIRLO.INI", "[SOUND]\nMUSIC=2\n");
    Profile profile(path);
    Settings s;
    s.Load(profile, "/data/", true);
    // A second instance gets music 0 in memory, while the file keeps MUSIC=2.
    EXPECT_EQ(s.music, 0);
    EXPECT_EQ(profile.ReadInt("SOUND", "MUSIC", -1), 2);
}

TEST(Settings, WrittenKeysReadBackTheSame)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings written = Settings::Defaults("/data/");
    written.hidden = 1;
    written.movement = 2.5f;
    written.height = 0.2f;
    written.row[3] = {1, 0, 0, 1};
    written.fontName = "Liberation Serif";
    written.shortSound = "/tmp/a b.wav";
    // Only the named keys are written. MOVEMENT 2.5 is stored as 25 and HEIGHT 0.2 as 20, the
    // inverse of the load scales.
    WriteSettingKeys(profile, written, {"HIDDEN", "MOVEMENT", "HEIGHT", "ROW4", "FONTNAME", "SHORTSOUND"});
    EXPECT_EQ(profile.ReadString("SIZES", "MOVEMENT", ""), "25");
    EXPECT_EQ(profile.ReadString("SIZES", "HEIGHT", ""), "20");
    Settings read;
    read.Load(profile, "/data/", false);
    EXPECT_EQ(read.hidden, 1);
    EXPECT_FLOAT_EQ(read.movement, 2.5f);
    EXPECT_FLOAT_EQ(read.height, 0.2f);
    EXPECT_EQ(read.row[3], written.row[3]);
    EXPECT_EQ(read.fontName, "Liberation Serif");
    EXPECT_EQ(read.shortSound, "/tmp/a b.wav");
}

TEST(Settings, EveryKeyOfTheTableIsFoundByName)
{
    int keys = 0;
    for (const SettingKey& k : SettingKeyTable()) {
        // Each table entry is a variant; visit takes the key name from whichever alternative it
        // holds.
        const char* name = std::visit([](const auto& e) { return e.key; }, k);
        EXPECT_EQ(FindSettingKey(name), &k) << name;
        ++keys;
    }
    // OPTIONS (with FLOPPYA, FLOPPYB, LIVEREFRESH and TRASH), SIZES, COLORS, SOUND
    EXPECT_EQ(keys, 17 + 15 + 17 + 10);
}
