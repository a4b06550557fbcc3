// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavePlayer.h"

#include "RecordingWaveDevice.h"
#include "Settings.h"
#include "SoundEffects.h"
#include "TempDir.h"
#include "WaveBytes.h"
#include "WaveFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace virlo {
namespace {

using Log = std::vector<std::string>;
using test::Pcm;

// The fixture plays through a recording device whose log lists every device call. mono16 holds 8
// bytes of data, other16 holds 4 bytes in the same format, and stereo8 holds 4 bytes in another
// format.
class WavePlayerTest : public testing::Test {
protected:
    WavePlayerTest()
    {
        auto device = std::make_unique<test::RecordingWaveDevice>();
        // The pointer is kept so the test can still drive and inspect the device after it moves
        // into the player.
        device_ = device.get();
        player_ = std::make_unique<WavePlayer>(std::move(device));
        mono16_ = dir_.MakeFileWith("mono16.wav", test::WaveFileBytes(Pcm(1, 22050, 16), test::Samples16({1, 2, 3, 4})));
        other16_ = dir_.MakeFileWith("other16.wav", test::WaveFileBytes(Pcm(1, 22050, 16), test::Samples16({5, 6})));
        stereo8_ = dir_.MakeFileWith("stereo8.wav", test::WaveFileBytes(Pcm(2, 11025, 8), "\x80\x80\x90\x70"));
    }

    test::TempDir dir_;
    test::RecordingWaveDevice* device_ = nullptr;
    std::unique_ptr<WavePlayer> player_;
    std::string mono16_, other16_, stereo8_;
};

TEST_F(WavePlayerTest, PlaysAnEffectAndFreesItOnTheCompletionNotice)
{
    EXPECT_TRUE(player_->play(mono16_));
    EXPECT_TRUE(player_->IsOpen());
    EXPECT_TRUE(player_->IsPlaying());
    // Finish stands in for the device's completion notice.
    device_->Finish();
    EXPECT_FALSE(player_->IsPlaying());
    // The 4 samples × 2 bytes are written in one call.
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "write 8 x1"}));
}

TEST_F(WavePlayerTest, DropsASecondEffectWhileOnePlays)
{
    ASSERT_TRUE(player_->play(mono16_));
    // While an effect plays, any further play returns false and writes nothing, whatever its
    // format.
    EXPECT_FALSE(player_->play(other16_));
    EXPECT_FALSE(player_->play(stereo8_));
    device_->Finish();
    // After completion, a file of the same format plays without reopening the device.
    EXPECT_TRUE(player_->play(other16_));
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "write 8 x1", "write 4 x1"}));
}

TEST_F(WavePlayerTest, ReusesTheDeviceForTheSameFormatAndReopensForAnother)
{
    ASSERT_TRUE(player_->play(mono16_));
    device_->Finish();
    ASSERT_TRUE(player_->play(other16_));
    device_->Finish();
    ASSERT_TRUE(player_->play(stereo8_));
    EXPECT_EQ(device_->log,
              (Log {"open 1x22050x16", "write 8 x1", "write 4 x1", "close", "open 2x11025x8", "write 4 x1"}));
}

TEST_F(WavePlayerTest, OpenDeviceStopsAndClosesTheOpenDeviceFirst)
{
    // open_device opens the device in the file's format without playing anything.
    ASSERT_TRUE(player_->open_device(mono16_));
    ASSERT_TRUE(player_->play(mono16_));
    EXPECT_TRUE(player_->open_device(stereo8_));
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(device_->log,
              (Log {"open 1x22050x16", "write 8 x1", "reset", "close", "open 2x11025x8"}));
}

TEST_F(WavePlayerTest, StopAndCloseEndTheEffect)
{
    ASSERT_TRUE(player_->play(mono16_));
    player_->stop();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(player_->IsOpen());
    ASSERT_TRUE(player_->play(mono16_));
    player_->close();
    EXPECT_FALSE(player_->IsOpen());
    EXPECT_FALSE(player_->IsPlaying());
    player_->stop();
    // stop and close on an already closed player add nothing to the log.
    player_->close();
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "write 8 x1", "reset", "write 8 x1", "close"}));
}

TEST_F(WavePlayerTest, VolumeSetsBothBytesOfTheLowWordNowOrWhenTheDeviceOpens)
{
    // Before the device opens, the volume is only kept; it is sent when the device opens.
    player_->set_volume(64);
    EXPECT_TRUE(device_->log.empty());
    ASSERT_TRUE(player_->open_device(mono16_));
    for (int v : {0, 64, 127, 200, -5})
        player_->set_volume(v);
    // Each value is clamped to 0–127 and multiplied by 257: 64 gives 16448, 127 and 200 both give
    // 32639, and −5 gives 0.
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "volume 16448", "volume 0", "volume 16448",
                                  "volume 32639", "volume 32639", "volume 0"}));
}

TEST_F(WavePlayerTest, FailuresAreSilentAndLeaveThePlayerUsable)
{
    // After the RIFF WAVE header come only four bytes, too few for a chunk header, so no format is
    // found.
    const std::string damaged = dir_.MakeFileWith("damaged.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(player_->play(dir_ / "missing.wav"));
    EXPECT_FALSE(player_->play(damaged));
    EXPECT_FALSE(player_->open_device(damaged));
    // None of the failed reads touched the device.
    EXPECT_TRUE(device_->log.empty());

    device_->refuseOpen = true;
    EXPECT_FALSE(player_->play(mono16_));
    // When the device refuses to open, the player stays closed.
    EXPECT_FALSE(player_->IsOpen());
    device_->refuseOpen = false;

    device_->refuseWrite = true;
    EXPECT_FALSE(player_->play(mono16_));
    // When the write is refused, the player is not left playing, and it plays again once writes
    // succeed.
    EXPECT_FALSE(player_->IsPlaying());
    device_->refuseWrite = false;
    EXPECT_TRUE(player_->play(mono16_));
}

TEST_F(WavePlayerTest, AnEffectFileLargerThanTheBoundIsRefusedUnread)
{
    // Sound files whose data chunk fills them: 80 MB, and the largest size still played.
    const auto waveOfSize = [this](const std::string& name, uint64_t size) {
        // The header is 12 bytes of RIFF, 24 of fmt chunk and 8 of data header, 44 in all, so the
        // data size is the total minus 44.
        const std::string header = test::Riff(test::Chunk("fmt ", test::FormatBody(Pcm(1, 22050, 16))))
                                   + "data" + test::Le(uint32_t(size - 44), 4);
        const std::string path = dir_.MakeFileWith(name, header);
        // resize_file extends the file with zero bytes.
        std::filesystem::resize_file(path, size); // the samples read as silence
        return path;
    };
    // 80 << 20 is 80 MiB.
    const std::string huge = waveOfSize("huge.wav", 80ull << 20);
    EXPECT_FALSE(player_->play(huge));
    EXPECT_FALSE(player_->open_device(huge));
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(device_->log.empty());

    EXPECT_FALSE(player_->play(waveOfSize("over.wav", WaveFile::kMaxFileBytes + 2)));
    EXPECT_TRUE(player_->play(waveOfSize("largest.wav", WaveFile::kMaxFileBytes)));
    // A file exactly at the bound plays, writing its kMaxFileBytes − 44 data bytes in one call.
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "write " + std::to_string(WaveFile::kMaxFileBytes - 44) + " x1"}));
}

TEST_F(WavePlayerTest, TheDeviceOpensWithTheVolumeOnlyWhenTheFirstEffectPlays)
{
    Settings s = Settings::Defaults(dir_.Path() + "/");
    s.shortSound = "";
    s.longSound = "x";
    s.expandSound = stereo8_;
    s.selectSound = mono16_;
    s.volume = 100;
    // Here the empty short sound and the one-character long sound are passed over, and stereo8
    // qualifies; still no device opens.
    EXPECT_TRUE(ApplySoundSettings(*player_, s)) << "the first effect of at least two characters is readable";
    EXPECT_TRUE(device_->log.empty());
    EXPECT_TRUE(PlayEffect(*player_, s, SoundEffect::Selection));
    // The volume, 100 × 257 = 25700, is sent right after the open and before the write.
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "volume 25700", "write 8 x1"}));
    // Reopened in another format, the device keeps the volume.
    player_->on_done();
    EXPECT_TRUE(PlayEffect(*player_, s, SoundEffect::DirectoryExpansion));
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "volume 25700", "write 8 x1", "close", "open 2x11025x8",
                                  "volume 25700", "write 4 x1"}));

    s.expandSound = dir_.MakeFileWith("not-a-wave.wav", "text");
    // The first qualifying effect is now not a wave file, so applying fails.
    EXPECT_FALSE(ApplySoundSettings(*player_, s));
}

TEST_F(WavePlayerTest, SoundOffOrNoUsableEffectClosesTheDevice)
{
    Settings s = Settings::Defaults(dir_.Path() + "/");
    s.shortSound = mono16_;
    ASSERT_TRUE(ApplySoundSettings(*player_, s));
    ASSERT_TRUE(PlayEffect(*player_, s, SoundEffect::ShortMovement));
    player_->on_done();
    s.soundOn = 0;
    // With sound off, applying returns false and closes the device, and effects no longer play.
    EXPECT_FALSE(ApplySoundSettings(*player_, s));
    EXPECT_FALSE(player_->IsOpen());
    EXPECT_FALSE(PlayEffect(*player_, s, SoundEffect::ShortMovement));

    s.soundOn = 1;
    for (SoundEffect effect : AllSoundEffects)
        s.*EffectField(effect) = "a";
    EXPECT_FALSE(ApplySoundSettings(*player_, s));
    // The default volume, 64, gave 16448; the device closed only once, when sound was switched
    // off.
    EXPECT_EQ(device_->log, (Log {"open 1x22050x16", "volume 16448", "write 8 x1", "close"}));
}

TEST_F(WavePlayerTest, PlayEffectPlaysTheEffectsFile)
{
    Settings s = Settings::Defaults(dir_.Path() + "/");
    s.deleteSound = stereo8_;
    EXPECT_TRUE(PlayEffect(*player_, s, SoundEffect::Deletion));
    // PlayEffect plays the settings' file for that effect directly, without ApplySoundSettings
    // having been called first.
    EXPECT_EQ(device_->log, (Log {"open 2x11025x8", "write 4 x1"}));
}

} // namespace
} // namespace virlo
