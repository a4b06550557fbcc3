// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveDevice.h"

#include <QObject>
#include <QTimer>

namespace virlo {

// Wave output through SDL2's default audio device in queue mode. The file's own format is asked
// for and SDL converts to the hardware. Completion is seen by polling the queue on a timer of the
// UI thread, so the notice arrives there. The audio subsystem is started on the first open and
// stopped with the object; SDL_AUDIODRIVER picks the driver (tests use "dummy" and "disk").
class SdlWaveDevice final : public QObject, public WaveDevice {
public:
    SdlWaveDevice();
    ~SdlWaveDevice() override;
    SdlWaveDevice(const SdlWaveDevice&) = delete;
    SdlWaveDevice& operator=(const SdlWaveDevice&) = delete;

    bool Open(const WaveFormat& format, std::function<void()> done) override;
    bool Write(std::span<const uint8_t> samples, int loops) override;
    void Reset() override;
    void Close() override;
    void SetVolume(uint32_t volume) override;

private:
    bool StartSubsystem();
    void PollQueue();

    bool subsystemStarted_ = false;
    uint32_t device_ = 0; // SDL_AudioDeviceID, 0 while closed
    WaveFormat format_;
    std::function<void()> done_;
    uint16_t volume_ = 0xFFFF;
    bool pending_ = false;
    QTimer poll_;
};

} // namespace virlo
