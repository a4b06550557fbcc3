// SPDX-License-Identifier: GPL-3.0-or-later
#include "SdlWaveDevice.h"

#include "AudioCapture.h"
#include "EventWait.h"
#include "TempDir.h"
#include "WaveBytes.h"
#include "WavePlayer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace virlo {
namespace {

using test::Pcm;

std::unique_ptr<WavePlayer> SdlPlayer()
{
    // A WavePlayer over a real SDL device. SDL picks its driver from SDL_AUDIODRIVER, which each
    // test sets first, either through DiskAudio or with setenv to "dummy".
    return std::make_unique<WavePlayer>(std::make_unique<SdlWaveDevice>());
}

bool WaitUntilPlayed(const WavePlayer& player)
{
    // Playing is over once IsPlaying turns false; the limit is five seconds.
    return WaitWhileDispatching(5000, [&] { return !player.IsPlaying(); });
}

TEST(SdlWaveDeviceTest, APlayedEffectReachesTheOutputScaledByTheVolume)
{
    test::TempDir dir;
    // 2205 samples is 0.1 s at 22050 Hz. Setting the low bit makes no sample 0, so the first
    // nonzero output sample marks where the tone begins.
    std::vector<int16_t> tone(2205);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(std::lround(20000 * std::sin(0.3 + i * 0.05)) | 1); // never 0
    const std::string wav = dir.MakeFileWith("tone.wav", test::WaveFileBytes(Pcm(1, 22050, 16), test::Samples16(tone)));
    {
        // The disk driver writes to out.raw only inside this block; the file is read after the
        // device is gone.
        test::DiskAudio disk(dir / "out.raw");
        auto player = SdlPlayer();
        ASSERT_TRUE(player->open_device(wav));
        player->set_volume(64);
        ASSERT_TRUE(player->play(wav));
        EXPECT_TRUE(WaitUntilPlayed(*player));
    }
    const std::vector<int16_t> out = test::ReadS16(dir / "out.raw");
    const auto first = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; });
    ASSERT_GE(out.end() - first, std::ptrdiff_t(tone.size()));
    // The test expects volume 64 to scale the tone by (64 + 256·64)/65535 = 16448/65535 ≈ 0.251.
    // For example, a 20000 sample should come out near 5020, within ±1.
    const double gain = (64 + 256 * 64) / 65535.0;
    for (size_t i = 0; i < tone.size(); ++i)
        ASSERT_NEAR(first[i], tone[i] * gain, 1.0) << "sample " << i;
}

TEST(SdlWaveDeviceTest, CompletionArrivesOnTheEventLoopAndTheFormatCanChange)
{
    // The dummy driver produces no output, so this test checks only completion timing and format
    // changes.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    const std::string mono16 = dir.MakeFileWith("a.wav", test::WaveFileBytes(Pcm(1, 22050, 16), std::string(4410, '\x10')));
    const std::string stereo8 = dir.MakeFileWith("b.wav", test::WaveFileBytes(Pcm(2, 11025, 8), std::string(2205, '\x90')));
    auto player = SdlPlayer();
    // The format changes between consecutive plays, and playing again while busy is refused.
    for (const std::string& wav : {mono16, stereo8, mono16}) {
        ASSERT_TRUE(player->play(wav));
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_FALSE(player->play(wav)) << "busy";
        EXPECT_TRUE(WaitUntilPlayed(*player));
    }
}

TEST(SdlWaveDeviceTest, RefusesFormatsItCannotPlay)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Seven formats, each refused and leaving the player closed: 24-bit, zero channels, zero rate,
    // 40 channels, the largest 32-bit rate, a non-PCM tag, and a blockAlign of 3 where 2 channels
    // of 16 bits need 4.
    WaveFormat adpcm = Pcm(1, 22050, 4);
    adpcm.formatTag = 2;
    WaveFormat lyingAlign = Pcm(2, 22050, 16);
    lyingAlign.blockAlign = 3;
    const WaveFormat formats[] = {Pcm(1, 22050, 24), Pcm(0, 22050, 16), Pcm(1, 0, 16), Pcm(40, 22050, 16),
                                  Pcm(1, 0xFFFFFFFF, 16), adpcm, lyingAlign};
    test::TempDir dir;
    auto player = SdlPlayer();
    for (const WaveFormat& f : formats) {
        const std::string wav = dir.MakeFileWith("odd.wav", test::WaveFileBytes(f, std::string(64, '\1')));
        EXPECT_FALSE(player->play(wav));
        EXPECT_FALSE(player->IsOpen());
    }
}

} // namespace
} // namespace virlo
