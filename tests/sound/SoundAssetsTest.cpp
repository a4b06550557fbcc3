// SPDX-License-Identifier: GPL-3.0-or-later
// Listens to the program's own effects and song through the real players, rendered to files.
#include "AudioCapture.h"
#include "EventWait.h"
#include "FluidSynthSequencer.h"
#include "MidiPlayer.h"
#include "SdlWaveDevice.h"
#include "Settings.h"
#include "SoundEffects.h"
#include "TempDir.h"
#include "WaveFile.h"
#include "WavePlayer.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

namespace virlo {
namespace {

// Settings built from the defaults rooted at the test data directory; each test below takes its
// effect paths and song name from it, and the trailing slash lets bare default names join onto the
// directory.
const Settings Shipped = Settings::Defaults(VIRLO_TEST_DATA_DIR "/");

TEST(SoundAssetsTest, EffectsShareOneFormatAndAreNeitherSilentNorClipped)
{
    // Only the short sound's format is read, as the reference every effect must match; it must be
    // 16-bit because the samples are read as int16_t further down.
    const std::optional<WaveFile> first = WaveFile::Read(Shipped.shortSound, WaveFile::Part::Format);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->format.bitsPerSample, 16);
    for (SoundEffect effect : AllSoundEffects) {
        // EffectField gives a pointer to a Settings member, and `.*` picks that effect's path
        // string out of Shipped.
        const std::string& path = Shipped.*EffectField(effect);
        SCOPED_TRACE(path);
        const std::optional<WaveFile> wave = WaveFile::Read(path, WaveFile::Part::FormatAndSamples);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->format, first->format);
        // Duration is data bytes over bytes per second. For example, 22050 Hz mono 16-bit gives
        // 44100 bytes per second, so 22050 bytes of samples last 0.5 s, inside the 0.1 to 3 s
        // window.
        const double seconds = double(wave->samples.size()) / wave->format.avgBytesPerSec;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 3.0);
        // Reading the bytes as int16_t is valid because the format was checked to equal the 16-bit
        // reference; the byte count is halved to get the sample count.
        const auto* samples = reinterpret_cast<const int16_t*>(wave->samples.data());
        const test::Level level = test::Measure({samples, wave->samples.size() / 2});
        // The peak must exceed 20000 of 32767 and the RMS must exceed 1500, which rules out silent
        // or faint effects; no sample may sit at full scale.
        EXPECT_GT(level.peak, 20000);
        EXPECT_GT(level.rms, 1500);
        EXPECT_EQ(level.clipped, 0u);
    }
}

TEST(SoundAssetsTest, EveryEffectIsHeardThroughThePlayer)
{
    test::TempDir dir;
    for (SoundEffect effect : AllSoundEffects) {
        const std::string& path = Shipped.*EffectField(effect);
        SCOPED_TRACE(path);
        // Every effect renders to the same file; the inner scope ends the capture and the player
        // before the file is read back.
        const std::string out = dir / "effect.raw";
        {
            test::DiskAudio disk(out);
            WavePlayer player(std::make_unique<SdlWaveDevice>());
            ASSERT_TRUE(ApplySoundSettings(player, Shipped));
            // 127 is the top of the volume range, which is why the peak threshold below is stated
            // for the loudest volume.
            player.set_volume(127);
            ASSERT_TRUE(PlayEffect(player, Shipped, effect));
            // Events must be dispatched while waiting because the player learns of completion
            // through Qt timers; the wait gives up after the 5000 limit.
            EXPECT_TRUE(WaitWhileDispatching(5000, [&] { return !player.IsPlaying(); }));
        }
        const test::Level level = test::Measure(test::ReadS16(out));
        EXPECT_GT(level.peak, 10000) << "half of full scale at the loudest volume";
        EXPECT_EQ(level.clipped, 0u);
    }
}

TEST(SoundAssetsTest, TheSongPlaysHalfAMinuteToAMinuteWithoutGapsOrClipping)
{
    // Rendered as fast as FluidSynth can, with the sequencer's own gain.
    const std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(), delete_fluid_settings);
    // The 22050 Hz rate set here is the same constant used below to turn sample counts into
    // seconds.
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", 22050);
    const std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()), delete_fluid_synth);
    // The sound font comes from the sequencer's default options; the final 1 asks FluidSynth to
    // reset presets after loading.
    ASSERT_NE(fluid_synth_sfload(synth.get(), FluidSynthSequencer::Options {}.soundFont.c_str(), 1), FLUID_FAILED);
    const std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth.get()), delete_fluid_player);
    ASSERT_EQ(fluid_player_add(player.get(), Shipped.songName.c_str()), FLUID_OK);
    fluid_player_play(player.get());
    // The block holds 64 stereo frames, interleaved left and right.
    std::vector<int16_t> left, right, block(2 * 64);
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING) {
        // Left goes to offset 0 and right to offset 1, each with stride 2, so both channels land
        // interleaved in the one buffer and are split apart below.
        fluid_synth_write_s16(synth.get(), 64, block.data(), 0, 2, block.data(), 1, 2);
        for (size_t i = 0; i < block.size(); i += 2) {
            left.push_back(block[i]);
            right.push_back(block[i + 1]);
        }
    }

    // The duration comes from the left channel's sample count: 661500 samples is exactly 30 s.
    const double seconds = left.size() / 22050.0;
    EXPECT_GT(seconds, 30);
    EXPECT_LT(seconds, 60);
    for (const auto* channel : {&left, &right})
        EXPECT_EQ(test::Measure(*channel).clipped, 0u);
    // The music runs without a gap from the start until the closing chord dies away (FluidSynth
    // reports the end only once the last voices have faded).
    size_t audible = 0;
    // This counts whole one-second windows from the start whose RMS exceeds 300, stopping at the
    // first quieter window or when less than a full second remains.
    while ((audible + 1) * 22050 <= left.size()
           && test::Measure(std::span(left).subspan(audible * 22050, 22050)).rms > 300)
        ++audible;
    EXPECT_GE(audible, 30u);
    // The quiet tail may be at most 10 s. For example, 45.3 s truncates to 45, so at least 35
    // seconds must be audible.
    EXPECT_GE(audible + 10, size_t(seconds));
}

TEST(SoundAssetsTest, TheSongIsHeardThroughThePlayer)
{
    test::TempDir dir;
    {
        FluidSynthSequencer::Options options;
        // FluidSynth's file driver writes raw samples to song.raw instead of an audio device.
        options.settings = {{"audio.driver", "file"}, {"audio.file.name", dir / "song.raw"}, {"audio.file.type", "raw"}};
        MidiPlayer player(std::make_unique<FluidSynthSequencer>(options));
        Settings s = Shipped;
        // A music value of 1 makes ApplyMusicSettings start the song.
        s.music = 1;
        ApplyMusicSettings(player, s);
        ASSERT_TRUE(player.IsPlaying());
        // Closing the scope destroys the player, so the raw file is complete before it is read.
        WaitWhileDispatching(3000);
    }
    const std::vector<int16_t> out = test::ReadS16(dir / "song.raw");
    // More than 88200 16-bit values must have been written during the wait.
    EXPECT_GT(out.size(), 44100u * 2);
    const test::Level level = test::Measure(out);
    EXPECT_GT(level.rms, 300);
    EXPECT_EQ(level.clipped, 0u);
}

} // namespace
} // namespace virlo
