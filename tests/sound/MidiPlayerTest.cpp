// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiPlayer.h"

#include "EventWait.h"
#include "RecordingSequencer.h"
#include "Settings.h"
#include "SoundEffects.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace virlo {
namespace {

using Log = std::vector<std::string>;

// Gives each player a RecordingSequencer. The fixture keeps a raw pointer to drive the sequencer
// and the shared log to check each call made on it.
class MidiPlayerTest : public testing::Test {
protected:
    // Runs the event loop until the sequencer has been told to play `plays` times in all, or
    // three seconds pass. Returns the milliseconds waited.
    qint64 WaitForPlays(int plays)
    {
        QElapsedTimer clock;
        clock.start();
        // Counts every "play" entry logged so far. The elapsed time returned lets the restart test
        // compare the gap with MidiPlayer::RestartMilliseconds.
        WaitWhileDispatching(3000, [&] { return std::count(log_->begin(), log_->end(), "play") >= plays; });
        return clock.elapsed();
    }

    MidiPlayerTest()
    {
        auto sequencer = std::make_unique<test::RecordingSequencer>();
        // The log and pointer are taken before the sequencer is moved into the player. sequencer_
        // stays valid only while player_ owns the sequencer.
        log_ = sequencer->log;
        sequencer_ = sequencer.get();
        player_ = std::make_unique<MidiPlayer>(std::move(sequencer));
    }

    test::RecordingSequencer* sequencer_ = nullptr;
    std::shared_ptr<Log> log_;
    std::unique_ptr<MidiPlayer> player_;
};

TEST_F(MidiPlayerTest, OpensAndPlaysASong)
{
    EXPECT_TRUE(player_->open("song.mid"));
    EXPECT_TRUE(player_->play(false));
    EXPECT_TRUE(player_->IsPlaying());
    // The "status" entry shows that play asks IsPlaying before it sends "play".
    EXPECT_EQ(*log_, (Log {"open song.mid", "status", "play"}));
}

TEST_F(MidiPlayerTest, PlayNeedsAnOpenSongThatIsNotPlayingYet)
{
    // With nothing open, play refuses without making any sequencer call.
    EXPECT_FALSE(player_->play(true));
    EXPECT_TRUE(log_->empty());

    ASSERT_TRUE(player_->open("song.mid"));
    // The sequencer now claims to be playing already, so play stops after the status check and
    // never sends "play".
    sequencer_->reportsPlaying = true;
    EXPECT_FALSE(player_->play(true));
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(*log_, (Log {"open song.mid", "status"}));
}

TEST_F(MidiPlayerTest, OpeningAgainStopsAndClosesTheSongFirst)
{
    ASSERT_TRUE(player_->open("one.mid"));
    ASSERT_TRUE(player_->play(false));
    EXPECT_TRUE(player_->open("two.mid"));
    // The second open stops and closes the first song before opening the new one.
    EXPECT_EQ(*log_, (Log {"open one.mid", "status", "play", "stop", "close", "open two.mid"}));
}

TEST_F(MidiPlayerTest, ASongPlayedOnceClosesAtItsEnd)
{
    ASSERT_TRUE(player_->open("song.mid"));
    ASSERT_TRUE(player_->play(false));
    // EndSong calls the notice passed to Play. With repeat off, the player stops and closes at
    // once, and waiting past the restart delay shows it never reopens.
    sequencer_->EndSong();
    EXPECT_FALSE(player_->IsOpen());
    WaitWhileDispatching(MidiPlayer::RestartMilliseconds + 300);
    EXPECT_EQ(*log_, (Log {"open song.mid", "status", "play", "stop", "close"}));
}

TEST_F(MidiPlayerTest, ARepeatingSongRestartsAboutOneSecondAfterEachEnd)
{
    ASSERT_TRUE(player_->open("song.mid"));
    ASSERT_TRUE(player_->play(true));
    // In rounds 2 and 3, each end closes the song. After about RestartMilliseconds, allowing 50 ms
    // of slack, the same path is opened, checked and played again, which gives the full cycle
    // logged twice.
    for (int round = 2; round <= 3; ++round) {
        sequencer_->EndSong();
        EXPECT_FALSE(player_->IsOpen());
        const qint64 waited = WaitForPlays(round);
        EXPECT_GE(waited, MidiPlayer::RestartMilliseconds - 50);
        EXPECT_TRUE(player_->IsPlaying());
    }
    EXPECT_EQ(*log_, (Log {"open song.mid", "status", "play",
                                    "stop", "close", "open song.mid", "status", "play",
                                    "stop", "close", "open song.mid", "status", "play"}));
}

TEST_F(MidiPlayerTest, StoppingOrClosingCancelsAPendingRestart)
{
    ASSERT_TRUE(player_->open("song.mid"));
    ASSERT_TRUE(player_->play(true));
    sequencer_->EndSong();
    // "Reset MIDI Device" while the restart waits.
    player_->stop();
    player_->close();
    WaitWhileDispatching(MidiPlayer::RestartMilliseconds + 300);
    EXPECT_FALSE(player_->IsOpen());
    EXPECT_EQ(std::count(log_->begin(), log_->end(), "play"), 1);
}

TEST_F(MidiPlayerTest, ResetWhenNothingIsOpenDoesNothing)
{
    // With nothing open, neither call reaches the sequencer.
    player_->stop();
    player_->close();
    EXPECT_TRUE(log_->empty());
}

TEST_F(MidiPlayerTest, AFailedOpenLeavesThePlayerClosed)
{
    // After a refused open, only the open is logged; play is then refused without calling the
    // sequencer.
    sequencer_->refuseOpen = true;
    EXPECT_FALSE(player_->open("missing.mid"));
    EXPECT_FALSE(player_->play(false));
    EXPECT_EQ(*log_, (Log {"open missing.mid"}));
}

// This test uses no fixture, so the shared log outlives the player. The player's destruction must
// stop and close the song.
TEST(MidiPlayerLifetimeTest, DestructionStopsAndClosesTheSong)
{
    auto sequencer = std::make_unique<test::RecordingSequencer>();
    const std::shared_ptr<Log> log = sequencer->log;
    {
        MidiPlayer player(std::move(sequencer));
        ASSERT_TRUE(player.open("song.mid"));
        ASSERT_TRUE(player.play(false));
    }
    EXPECT_EQ(*log, (Log {"open song.mid", "status", "play", "stop", "close"}));
}

TEST_F(MidiPlayerTest, MusicSettingsChooseNothingOnceOrRepeat)
{
    // The music value chooses the mode: 2 opens and plays with repeat, 0 closes, and 1 plays
    // without repeat. An out-of-range 7 leaves the player alone, as the empty log shows.
    Settings s = Settings::Defaults("/data/");
    s.music = 2;
    ApplyMusicSettings(*player_, s);
    EXPECT_TRUE(player_->IsPlaying());
    sequencer_->EndSong();
    WaitForPlays(2);
    EXPECT_TRUE(player_->IsPlaying()) << "mode 2 repeats";

    s.music = 0;
    ApplyMusicSettings(*player_, s);
    EXPECT_FALSE(player_->IsOpen());

    s.music = 1;
    ApplyMusicSettings(*player_, s);
    sequencer_->EndSong();
    // Waiting past the restart delay shows that in mode 1 the end is not followed by a reopen.
    WaitWhileDispatching(MidiPlayer::RestartMilliseconds + 300);
    EXPECT_FALSE(player_->IsOpen()) << "mode 1 plays once";

    s.music = 7;
    log_->clear();
    ApplyMusicSettings(*player_, s);
    EXPECT_TRUE(log_->empty());
}

} // namespace
} // namespace virlo
