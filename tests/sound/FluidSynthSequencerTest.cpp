// SPDX-License-Identifier: GPL-3.0-or-later
#include "FluidSynthSequencer.h"

#include "AudioCapture.h"
#include "EventWait.h"
#include "MidiPlayer.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace virlo {
namespace {

// Middle C on a piano for half a second, then a quarter second of rest: 0.75 s in all.
const std::string ShortSong = std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14)
    + std::string("MTrk\0\0\0\x11", 8)
    + std::string("\0\xC0\0" "\0\x90\x3C\x64" "\x83\x60\x80\x3C\0" "\x81\x70\xFF\x2F\0", 17);

// Fills in only the settings: FluidSynth's file driver writes raw 16-bit samples to the given
// file, which test::ReadS16 can read back after playing.
FluidSynthSequencer::Options ToFile(const std::string& file)
{
    FluidSynthSequencer::Options options;
    options.settings = {{"audio.driver", "file"}, {"audio.file.name", file}, {"audio.file.type", "raw"}};
    return options;
}

TEST(FluidSynthSequencerTest, PlaysASongToTheOutputAndReportsItsEnd)
{
    test::TempDir dir;
    const std::string song = dir.MakeFileWith("short.mid", ShortSong);
    {
        // The sequencer lives only in this block, so the output file is read below only after the
        // sequencer has been destroyed.
        FluidSynthSequencer sequencer(ToFile(dir / "out.raw"));
        ASSERT_TRUE(sequencer.Open(song));
        // A song that is open but not started reports false; std::nullopt is kept for the state
        // with no song open, as checked after Close.
        EXPECT_EQ(sequencer.IsPlaying(), false);
        bool ended = false;
        ASSERT_TRUE(sequencer.Play([&] { ended = true; }));
        EXPECT_EQ(sequencer.IsPlaying(), true);
        // The end notice is awaited while the event loop runs; ten seconds leaves a wide margin
        // over the 0.75 s song.
        EXPECT_TRUE(WaitWhileDispatching(10000, [&] { return ended; }));
        EXPECT_TRUE(sequencer.Close());
        EXPECT_EQ(sequencer.IsPlaying(), std::nullopt);
    }
    const test::Level level = test::Measure(test::ReadS16(dir / "out.raw"));
    // A peak above 1000 shows the note reached the file, and no sample at full scale shows it was
    // not clipped.
    EXPECT_GT(level.peak, 1000);
    EXPECT_EQ(level.clipped, 0u);
}

TEST(FluidSynthSequencerTest, StoppingNeverReportsAnEnd)
{
    test::TempDir dir;
    const std::string song = dir.MakeFileWith("short.mid", ShortSong);
    FluidSynthSequencer sequencer(ToFile(dir / "out.raw"));
    ASSERT_TRUE(sequencer.Open(song));
    bool ended = false;
    ASSERT_TRUE(sequencer.Play([&] { ended = true; }));
    // Stop comes straight after Play. The wait that follows is twice the song's length and
    // dispatches events, so an end notice sent anyway would have arrived.
    EXPECT_TRUE(sequencer.Stop());
    EXPECT_EQ(sequencer.IsPlaying(), false);
    WaitWhileDispatching(1500);
    EXPECT_FALSE(ended);
}

TEST(FluidSynthSequencerTest, BadSongsAndAMissingSoundFontAreRefusedSilently)
{
    test::TempDir dir;
    FluidSynthSequencer sequencer(ToFile(dir / "out.raw"));
    // Four paths that cannot be read as a song: a missing file, plain text, an empty file and a
    // folder. Each Open fails, and Play then fails because nothing is open.
    for (const std::string& path : {dir / "missing.mid", dir.MakeFileWith("text.mid", "not a song"),
                                    dir.MakeFileWith("empty.mid", ""), dir.MakeDir("folder.mid")}) {
        EXPECT_FALSE(sequencer.Open(path)) << path;
        EXPECT_FALSE(sequencer.Play([] {}));
    }
    // Nothing was ever opened, so there is nothing to stop or close and both report false.
    EXPECT_FALSE(sequencer.Stop());
    EXPECT_FALSE(sequencer.Close());

    // A song file too large to be a song is refused unread, even with a good start.
    const std::string huge = dir.MakeFileWith("huge.mid", ShortSong);
    // The file begins with the valid song, so only its size, one byte over
    // MidiSequencer::kMaxSongBytes, can cause the refusal; shrinking it back lets the same file
    // open.
    std::filesystem::resize_file(huge, MidiSequencer::kMaxSongBytes + 1);
    EXPECT_FALSE(sequencer.Open(huge));
    std::filesystem::resize_file(huge, ShortSong.size());
    EXPECT_TRUE(sequencer.Open(huge));

    // Uses the same output but names a SoundFont that does not exist, so Open fails even for a
    // good song.
    FluidSynthSequencer::Options noFont = ToFile(dir / "out.raw");
    noFont.soundFont = dir / "missing.sf2";
    FluidSynthSequencer without(noFont);
    EXPECT_FALSE(without.Open(dir.MakeFileWith("short.mid", ShortSong)));
}

TEST(FluidSynthSequencerTest, WithoutAnOutputTheSongIsClosedAndOpensAgain)
{
    test::TempDir dir;
    const std::string song = dir.MakeFileWith("short.mid", ShortSong);
    FluidSynthSequencer::Options nowhere;
    // An unknown audio driver makes Play fail. The test expects that failure to also release the
    // song, so IsPlaying gives nullopt and Close has nothing to close.
    nowhere.settings = {{"audio.driver", "no-such-driver"}};
    FluidSynthSequencer sequencer(nowhere);
    ASSERT_TRUE(sequencer.Open(song));
    EXPECT_FALSE(sequencer.Play([] {}));
    EXPECT_EQ(sequencer.IsPlaying(), std::nullopt) << "the song and its SoundFont were let go";
    EXPECT_FALSE(sequencer.Close());
    // Reopening succeeds, which shows the failed Play left nothing half loaded.
    EXPECT_TRUE(sequencer.Open(song)) << "the SoundFont loads again";
    EXPECT_EQ(sequencer.IsPlaying(), false);
    EXPECT_TRUE(sequencer.Close());
}

TEST(FluidSynthSequencerTest, ARepeatingSongStartsAgainAfterItsEnd)
{
    test::TempDir dir;
    const std::string song = dir.MakeFileWith("short.mid", ShortSong);
    // MidiPlayer over the real sequencer with repeat on: at the song's end the player first closes
    // it, then opens and plays it again after its restart delay.
    MidiPlayer player(std::make_unique<FluidSynthSequencer>(ToFile(dir / "out.raw")));
    ASSERT_TRUE(player.open(song));
    ASSERT_TRUE(player.play(true));
    EXPECT_TRUE(WaitWhileDispatching(10000, [&] { return !player.IsOpen(); })) << "the song ends";
    EXPECT_TRUE(WaitWhileDispatching(5000, [&] { return player.IsPlaying(); })) << "and starts again";
}

} // namespace
} // namespace virlo
