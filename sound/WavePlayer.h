// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveDevice.h"
#include "WaveFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace virlo {

// Plays the short sound effects of one view, one at a time, on a wave device it owns.
// States: closed (no device) -> open-idle -> playing (a buffer is out) -> open-idle again on the
// device's completion notice. A play while one is playing is dropped; the playing effect goes on.
// Every failure is silent: the functions only return whether they succeeded.
class WavePlayer {
public:
    explicit WavePlayer(std::unique_ptr<WaveDevice> device);
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // A relative `path` (a bare name too) names a file of the data directory, as the profile keeps
    // the program's own sounds.
    // Opens the device explicitly, ahead of any effect (play opens it by itself when needed), in
    // the format of the WAVE file at `path` (its samples are not read). An open device is
    // stopped, given 200 ms (the UI keeps running) and closed first.
    bool open_device(const std::string& path);
    // Plays the file once (`loops` > 1 repeats it). False when an effect is still playing (this
    // one is dropped), the file is unreadable or the device refuses its format. The open device
    // is reused when the file's format is the same, else reopened in the new format.
    bool play(const std::string& path, int loops = 1);
    // Stops the playing effect at once and frees it.
    void stop();
    // Resets and closes the device.
    void close();
    // Sets the volume, 0..127 (clamped): both bytes of the device's volume word become `v`, now
    // when a device is open and whenever one opens later.
    void set_volume(int v);
    // The device's completion notice: frees the effect that played.
    void on_done();

    bool IsOpen() const { return open_; }
    bool IsPlaying() const { return playing_; }

private:
    bool OpenIn(const WaveFormat& format);
    // Gives the device the volume set by set_volume; nothing when none was set.
    void ApplyVolume();

    std::unique_ptr<WaveDevice> device_;
    bool open_ = false;
    WaveFormat format_;
    bool playing_ = false;
    std::vector<uint8_t> samples_;
    int volume_ = -1; // none set: the device's own
};

} // namespace virlo
