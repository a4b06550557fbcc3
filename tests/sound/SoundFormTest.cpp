// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataDirectory.h"
#include "MusicForm.h"
#include "Profile.h"
#include "SoundForm.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace virlo {
namespace {

// Paths inside this directory are stored relative to it; the trailing slash matters for that
// prefix match.
const std::string kDataDirectory = "/usr/share/virlo/";
const Settings Defaults = Settings::Defaults(kDataDirectory);

// PageStep moves the volume by 16 and clamps to 0–127: 120 + 16 = 136 becomes 127, and 8 − 16 = −8
// becomes 0.
TEST(SoundFormTest, VolumePageStepsMoveBySixteenWithinTheRange)
{
    struct Case {
        int from, direction, to;
    };
    for (const Case c : {Case {64, +1, 80}, Case {64, -1, 48}, Case {120, +1, 127}, Case {8, -1, 0},
                         Case {127, +1, 127}, Case {0, -1, 0}}) {
        Settings s = Defaults;
        s.volume = c.from;
        SoundForm form(s, kDataDirectory);
        form.PageStep(c.direction);
        EXPECT_EQ(form.volume, c.to) << c.from << " " << c.direction;
    }
}

TEST(SoundFormTest, OtherSliderMovesTakeThePositionWithinTheRange)
{
    SoundForm form(Defaults, kDataDirectory);
    // SetVolume takes the position itself, clamped: 140 becomes 127 and −3 becomes 0.
    for (const auto& [position, volume] : {std::pair {100, 100}, {0, 0}, {127, 127}, {140, 127}, {-3, 0}}) {
        form.SetVolume(position);
        EXPECT_EQ(form.volume, volume);
    }
}

TEST(SoundFormTest, DefaultsRestoreTheProgramsOwnEffects)
{
    Settings s = Defaults;
    s.soundOn = 0;
    s.volume = 3;
    s.shortSound = "/elsewhere/whoosh.wav";
    s.completeSound = "";
    SoundForm form(s, kDataDirectory);
    EXPECT_FALSE(form.soundOn);
    // PathOf returns a reference into paths, so later tests also assign through it.
    EXPECT_EQ(form.PathOf(SoundEffect::ShortMovement), "/elsewhere/whoosh.wav");
    form.Defaults();
    EXPECT_TRUE(form.soundOn);
    EXPECT_EQ(form.volume, 64);
    const std::array<std::string, 6> names = {"jet_short.wav", "jet_long.wav", "cymbal.wav",
                                              "chunk.wav",     "boom.wav",     "orchest.wav"};
    // paths follows the effect order short, long, expansion, selection, deletion, completion, the
    // same order as the SOUND keys checked further down.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(form.paths[i], names[i]); // bare names: files of the data directory
}

TEST(SoundFormTest, ApplyWritesTheSoundKeysAndTheSettings)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings s = Defaults;
    SoundForm form(s, kDataDirectory);
    form.soundOn = false;
    form.SetVolume(100);
    form.PathOf(SoundEffect::Selection) = "/home/me/click.wav";
    form.PathOf(SoundEffect::Deletion) = "";
    form.Apply(profile, s);

    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(s.selectSound, "/home/me/click.wav");
    EXPECT_EQ(s.deleteSound, "");
    // A default-constructed Settings loaded from the profile shows what Apply persisted.
    Settings reread;
    reread.Load(profile, "/usr/share/virlo/", false);
    EXPECT_EQ(reread.soundOn, 0);
    EXPECT_EQ(reread.volume, 100);
    EXPECT_EQ(reread.selectSound, "/home/me/click.wav");
    // An empty path is stored as an empty value rather than left out, so the "missing" fallback is
    // not returned.
    EXPECT_EQ(profile.ReadString("SOUND", "DELETESOUND", "missing"), "");
    // The sound form writes no MUSIC key.
    EXPECT_EQ(profile.ReadString("SOUND", "MUSIC", "missing"), "missing");
}

TEST(SoundFormTest, ApplyKeepsFilesOfTheDataDirectoryRelativeToIt)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings s = Defaults; // the data directory's own files, by their full paths
    SoundForm form(s, kDataDirectory);
    // A path inside the data directory is normalised, which drops extra/.., and then stored
    // relative to the directory as more/jet.wav.
    form.PathOf(SoundEffect::LongMovement) = "/usr/share/virlo/extra/../more/jet.wav";
    // This directory shares the string prefix but is not inside the data directory, so the path
    // stays absolute.
    form.PathOf(SoundEffect::Selection) = "/usr/share/virlo-old/chunk.wav";
    // A relative path is stored exactly as given.
    form.PathOf(SoundEffect::Deletion) = "mine/boom.wav";
    form.Apply(profile, s);
    const std::pair<const char*, const char*> stored[] = {
        {"SHORTSOUND", "jet_short.wav"},      {"LONGSOUND", "more/jet.wav"}, {"EXPANDSOUND", "cymbal.wav"},
        {"SELECTSOUND", "/usr/share/virlo-old/chunk.wav"}, {"DELETESOUND", "mine/boom.wav"},
        {"COMPLETESOUND", "orchest.wav"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(profile.ReadString("SOUND", key, ""), value) << key;
    EXPECT_EQ(s.shortSound, "jet_short.wav");
    // At use, a stored relative path names the data directory's file wherever that now is.
    EXPECT_EQ(ResolvedDataPath(s.shortSound, "/opt/virlo/share/virlo/"), "/opt/virlo/share/virlo/jet_short.wav");
    EXPECT_EQ(ResolvedDataPath(s.selectSound, "/opt/virlo/share/virlo/"), "/usr/share/virlo-old/chunk.wav");
    EXPECT_EQ(ResolvedDataPath("", "/opt/virlo/share/virlo/"), "");

    MusicForm music(s, kDataDirectory);
    music.SelectMode(1);
    music.Apply(profile, s);
    // The default song's path is stored relative to the data directory, just as the effects' paths
    // are.
    EXPECT_EQ(profile.ReadString("SOUND", "SONG_NAME", ""), "virlo.mid");
}

TEST(MusicFormTest, OpensWithTheRadioButtonOfTheMode)
{
    // Music values 0, 1 and 2 open with the same mode; any other value gives NoMode, so no button
    // is checked.
    for (const auto& [music, mode] : {std::pair {0, 0}, {1, 1}, {2, 2}, {3, MusicForm::NoMode}, {-1, MusicForm::NoMode}}) {
        Settings s = Defaults;
        s.music = music;
        EXPECT_EQ(MusicForm(s, kDataDirectory).mode, mode) << music;
    }
}

TEST(MusicFormTest, ApplyStoresZeroOneOrTwo)
{
    // Applying with no mode selected stores 2.
    for (const auto& [mode, music] : {std::pair {0, 0}, {1, 1}, {2, 2}, {MusicForm::NoMode, 2}}) {
        test::TempDir dir;
        Profile profile(dir / "VIRLO.INI");
        Settings s = Defaults;
        MusicForm form(s, kDataDirectory);
        form.SelectMode(mode);
        form.songName = "/music/tune.mid";
        form.Apply(profile, s);
        EXPECT_EQ(s.music, music);
        EXPECT_EQ(s.songName, "/music/tune.mid");
        EXPECT_EQ(profile.ReadInt("SOUND", "MUSIC", -9), music);
        EXPECT_EQ(profile.ReadString("SOUND", "SONG_NAME", ""), "/music/tune.mid");
        // The music form writes no VOLUME key.
        EXPECT_EQ(profile.ReadString("SOUND", "VOLUME", "missing"), "missing");
    }
}

TEST(MusicFormTest, DefaultsChooseTheProgramsSongAndNoMusic)
{
    Settings s = Defaults;
    s.songName = "/music/tune.mid";
    s.music = 2;
    MusicForm form(s, kDataDirectory);
    form.Defaults();
    EXPECT_EQ(form.songName, "virlo.mid");
    // Defaults pick mode 0, which is no music.
    EXPECT_EQ(form.mode, 0);
}

} // namespace
} // namespace virlo
