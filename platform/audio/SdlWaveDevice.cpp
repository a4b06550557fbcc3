// SPDX-License-Identifier: GPL-3.0-or-later
#include "SdlWaveDevice.h"

#include "AlsaErrors.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace virlo {
namespace {

// The SDL sample format of a wave format; nothing for what SDL cannot take (24-bit, ADPCM, ...).
std::optional<SDL_AudioFormat> SdlFormatOf(const WaveFormat& f)
{
    if (f.formatTag == WaveFormatPcm) {
        switch (f.bitsPerSample) {
        // 8-bit PCM is unsigned and wider PCM is signed little-endian, as WAV stores them.
        case 8: return AUDIO_U8;
        case 16: return AUDIO_S16LSB;
        case 32: return AUDIO_S32LSB;
        default: return std::nullopt;
        }
    }
    if (f.formatTag == WaveFormatIeeeFloat && f.bitsPerSample == 32)
        return AUDIO_F32LSB;
    return std::nullopt;
}

// A record whose numbers contradict each other is refused, as a real device would.
bool IsConsistent(const WaveFormat& f)
{
    // For example, stereo 16-bit must have blockAlign 4. SdlFormatOf has already held bits to 8,
    // 16 or 32, so blockAlign is never 0.
    return f.channels >= 1 && f.channels <= 8 && f.samplesPerSec >= 1000 && f.samplesPerSec <= 384000
        && f.blockAlign == f.channels * (f.bitsPerSample / 8);
}

template <typename T>
T LoadSample(const uint8_t* p)
{
    T v;
    // memcpy reads a sample at any alignment within the byte buffer.
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void StoreSample(uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Scales every sample of a little-endian buffer by `gain` (0..1), in place.
void ApplyGain(std::vector<uint8_t>& data, SDL_AudioFormat format, double gain)
{
    uint8_t* p = data.data();
    uint8_t* end = p + data.size();
    switch (format) {
    case AUDIO_U8:
        for (; p < end; ++p)
            *p = static_cast<uint8_t>(128 + std::lround((*p - 128) * gain));
        break;
    case AUDIO_S16LSB:
        for (; p < end; p += 2)
            StoreSample(p, static_cast<int16_t>(std::lround(LoadSample<int16_t>(p) * gain)));
        break;
    case AUDIO_S32LSB:
        for (; p < end; p += 4)
            StoreSample(p, static_cast<int32_t>(std::llround(LoadSample<int32_t>(p) * gain)));
        break;
    case AUDIO_F32LSB:
        for (; p < end; p += 4)
            StoreSample(p, static_cast<float>(LoadSample<float>(p) * gain));
        break;
    default:
        break;
    }
}

} // namespace

SdlWaveDevice::SdlWaveDevice()
{
    // The queue is checked every 10 ms once a write has been queued.
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, &SdlWaveDevice::PollQueue);
}

SdlWaveDevice::~SdlWaveDevice()
{
    Close();
    // The audio subsystem is shut down only when this object started it.
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlWaveDevice::StartSubsystem()
{
    if (!subsystemStarted_) {
        // Qt handles the program's signals; the sound server shows the program by name.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VIRLO");
        SilenceAlsaErrors();
        subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return subsystemStarted_;
}

bool SdlWaveDevice::Open(const WaveFormat& format, std::function<void()> done)
{
    Close();
    const std::optional<SDL_AudioFormat> sdlFormat = SdlFormatOf(format);
    // The format is checked first, so an unusable one never starts SDL.
    if (!sdlFormat || !IsConsistent(format) || !StartSubsystem())
        return false;
    SDL_AudioSpec want {};
    want.freq = static_cast<int>(format.samplesPerSec);
    want.format = *sdlFormat;
    want.channels = static_cast<Uint8>(format.channels);
    // The device buffer holds 1024 sample frames.
    want.samples = 1024;
    SDL_AudioSpec have {};
    // No allowed changes: SDL converts our format to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0)
        return false;
    // Write needs the stored format for its frame size and its SDL format.
    format_ = format;
    done_ = std::move(done);
    return true;
}

bool SdlWaveDevice::Write(std::span<const uint8_t> samples, int loops)
{
    if (device_ == 0)
        return false;
    // SDL takes whole sample frames only; a ragged tail is dropped.
    std::vector<uint8_t> data(samples.begin(),
                              samples.begin() + samples.size() / format_.blockAlign * format_.blockAlign);
    if (volume_ != 0xFFFF)
        ApplyGain(data, *SdlFormatOf(format_), volume_ / 65535.0);
    // A loops value of 0 or less queues the data once; otherwise it is queued that many times back
    // to back.
    for (int i = 0; i < std::max(loops, 1); ++i) {
        if (SDL_QueueAudio(device_, data.data(), static_cast<Uint32>(data.size())) != 0) {
            // This clears everything queued on the device, earlier writes included, not just the
            // copies from this call.
            SDL_ClearQueuedAudio(device_);
            return false;
        }
    }
    // SDL opens devices paused; playback starts with the first write.
    SDL_PauseAudioDevice(device_, 0);
    // pending_ makes PollQueue call done_ once per drained queue.
    pending_ = true;
    poll_.start();
    return true;
}

void SdlWaveDevice::PollQueue()
{
    // done_ runs only once SDL's queue for the device is empty.
    if (device_ == 0 || !pending_ || SDL_GetQueuedAudioSize(device_) != 0)
        return;
    pending_ = false;
    poll_.stop();
    // The state is reset before done_ runs, so done_ may call Write again.
    if (done_)
        done_();
}

void SdlWaveDevice::Reset()
{
    if (device_ != 0)
        SDL_ClearQueuedAudio(device_);
    // Reset never calls done_, so a cleared queue reports no completion.
    pending_ = false;
    poll_.stop();
}

void SdlWaveDevice::Close()
{
    Reset();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    done_ = nullptr;
}

void SdlWaveDevice::SetVolume(uint32_t volume)
{
    // Only the low 16 bits are kept: 0x8000 gives a gain of about 0.5, and the high word is
    // ignored.
    volume_ = static_cast<uint16_t>(volume & 0xFFFF);
}

} // namespace virlo
