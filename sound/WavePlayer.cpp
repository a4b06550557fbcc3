// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavePlayer.h"

#include "EventWait.h"
#include "WaveFile.h"

#include <algorithm>

namespace virlo {

namespace {
// Lets the device return the effect it was playing before it is closed.
constexpr int CloseGraceMilliseconds = 200;
} // namespace

WavePlayer::WavePlayer(std::unique_ptr<WaveDevice> device) : device_(std::move(device)) {}

WavePlayer::~WavePlayer()
{
    close();
}

bool WavePlayer::OpenIn(const WaveFormat& format)
{
    // The device reports completion through this callback, which clears the player's playing state
    // and samples.
    open_ = device_->Open(format, [this] { on_done(); });
    if (open_) {
        format_ = format;
        // The volume is given again at every open, so a level set while closed takes effect here.
        ApplyVolume();
    }
    return open_;
}

void WavePlayer::ApplyVolume()
{
    // Both bytes of the device's volume word (left and right) carry the same level.
    if (volume_ >= 0)
        device_->SetVolume(static_cast<uint32_t>(volume_ + 256 * volume_));
}

bool WavePlayer::open_device(const std::string& path)
{
    if (open_) {
        // Reset, then a wait that keeps events flowing so the completion notice can arrive, and
        // only then Close.
        stop();
        WaitWhileDispatching(CloseGraceMilliseconds);
        close();
    }
    const std::optional<WaveFile> wave = WaveFile::ReadDataFile(path, WaveFile::Part::Format);
    return wave && OpenIn(wave->format);
}

bool WavePlayer::play(const std::string& path, int loops)
{
    // A second effect is refused rather than queued or cut in.
    if (playing_)
        return false;
    std::optional<WaveFile> wave = WaveFile::ReadDataFile(path, WaveFile::Part::FormatAndSamples);
    if (!wave)
        return false;
    // Equal formats reuse the device; a closed device or any other format reopens it.
    if (!open_ || !(format_ == wave->format)) {
        close();
        if (!OpenIn(wave->format))
            return false;
    }
    // The member keeps the buffer alive while the device plays it; on_done or a refused Write
    // releases it.
    samples_ = std::move(wave->samples);
    playing_ = device_->Write(samples_, loops);
    if (!playing_)
        samples_.clear();
    return playing_;
}

void WavePlayer::on_done()
{
    playing_ = false;
    samples_ = {};
}

void WavePlayer::stop()
{
    if (!open_)
        return;
    device_->Reset();
    on_done();
}

void WavePlayer::close()
{
    if (!open_)
        return;
    device_->Close();
    // The flag drops before on_done, so a later stop or close finds nothing open and returns.
    open_ = false;
    on_done();
}

void WavePlayer::set_volume(int v)
{
    volume_ = std::clamp(v, 0, 127);
    if (open_)
        ApplyVolume();
}

} // namespace virlo
