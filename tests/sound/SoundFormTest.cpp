// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicForm.h"
#include "Profile.h"
#include "SoundForm.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace virlo {
namespace {

const Settings Defaults = Settings::Defaults("/usr/share/virlo/");

TEST(SoundFormTest, VolumePageStepsMoveBySixteenWithinTheRange)
{
    struct Case {
        int from, direction, to;
    };
    for (const Case c : {Case {64, +1, 80}, Case {64, -1, 48}, Case {120, +1, 127}, Case {8, -1, 0},
                         Case {127, +1, 127}, Case {0, -1, 0}}) {
        Settings s = Defaults;
        s.volume = c.from;
        SoundForm form(s, Defaults);
        form.PageStep(c.direction);
        EXPECT_EQ(form.volume, c.to) << c.from << " " << c.direction;
    }
}

TEST(SoundFormTest, OtherSliderMovesTakeThePositionWithinTheRange)
{
    SoundForm form(Defaults, Defaults);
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
    SoundForm form(s, Defaults);
    EXPECT_FALSE(form.soundOn);
    EXPECT_EQ(form.PathOf(SoundEffect::ShortMovement), "/elsewhere/whoosh.wav");
    form.Defaults();
    EXPECT_TRUE(form.soundOn);
    EXPECT_EQ(form.volume, 64);
    const std::array<std::string, 6> names = {"jet_short.wav", "jet_long.wav", "cymbal.wav",
                                              "chunk.wav",     "boom.wav",     "orchest.wav"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(form.paths[i], "/usr/share/virlo/" + names[i]);
}

TEST(SoundFormTest, ApplyWritesTheSoundKeysAndTheSettings)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings s = Defaults;
    SoundForm form(s, Defaults);
    form.soundOn = false;
    form.SetVolume(100);
    form.PathOf(SoundEffect::Selection) = "/home/me/click.wav";
    form.PathOf(SoundEffect::Deletion) = "";
    form.Apply(profile, s);

    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(s.selectSound, "/home/me/click.wav");
    EXPECT_EQ(s.deleteSound, "");
    Settings reread;
    reread.Load(profile, "/usr/share/virlo/", false);
    EXPECT_EQ(reread.soundOn, 0);
    EXPECT_EQ(reread.volume, 100);
    EXPECT_EQ(reread.selectSound, "/home/me/click.wav");
    EXPECT_EQ(profile.ReadString("SOUND", "DELETESOUND", "missing"), "");
    EXPECT_EQ(profile.ReadString("SOUND", "SHORTSOUND", "missing"), "/usr/share/virlo/jet_short.wav");
    EXPECT_EQ(profile.ReadString("SOUND", "MUSIC", "missing"), "missing");
}

TEST(MusicFormTest, OpensWithTheRadioButtonOfTheMode)
{
    for (const auto& [music, mode] : {std::pair {0, 0}, {1, 1}, {2, 2}, {3, MusicForm::NoMode}, {-1, MusicForm::NoMode}}) {
        Settings s = Defaults;
        s.music = music;
        EXPECT_EQ(MusicForm(s, Defaults).mode, mode) << music;
    }
}

TEST(MusicFormTest, ApplyStoresZeroOneOrTwo)
{
    for (const auto& [mode, music] : {std::pair {0, 0}, {1, 1}, {2, 2}, {MusicForm::NoMode, 2}}) {
        test::TempDir dir;
        Profile profile(dir / "VIRLO.INI");
        Settings s = Defaults;
        MusicForm form(s, Defaults);
        form.SelectMode(mode);
        form.songName = "/music/tune.mid";
        form.Apply(profile, s);
        EXPECT_EQ(s.music, music);
        EXPECT_EQ(s.songName, "/music/tune.mid");
        EXPECT_EQ(profile.ReadInt("SOUND", "MUSIC", -9), music);
        EXPECT_EQ(profile.ReadString("SOUND", "SONG_NAME", ""), "/music/tune.mid");
        EXPECT_EQ(profile.ReadString("SOUND", "VOLUME", "missing"), "missing");
    }
}

TEST(MusicFormTest, DefaultsChooseTheProgramsSongAndNoMusic)
{
    Settings s = Defaults;
    s.songName = "/music/tune.mid";
    s.music = 2;
    MusicForm form(s, Defaults);
    form.Defaults();
    EXPECT_EQ(form.songName, "/usr/share/virlo/virlo.mid");
    EXPECT_EQ(form.mode, 0);
}

} // namespace
} // namespace virlo
