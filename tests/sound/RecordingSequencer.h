// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiSequencer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace virlo::test {

// A sequencer that logs every command ("open PATH", "play", "status", "stop", "close"), reports
// the playing state the test sets, and ends the song when the test says so.
class RecordingSequencer : public MidiSequencer {
public:
    // Shared, so a test can read it after the player that owns the sequencer is gone.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    bool refuseOpen = false;
    bool reportsPlaying = false;

    bool Open(const std::string& path) override
    {
        log->push_back("open " + path);
        open_ = !refuseOpen;
        return open_;
    }
    bool Play(std::function<void()> ended) override
    {
        log->push_back("play");
        ended_ = std::move(ended);
        return open_;
    }
    std::optional<bool> IsPlaying() const override
    {
        log->push_back("status");
        if (!open_)
            return std::nullopt;
        return reportsPlaying;
    }
    bool Stop() override
    {
        log->push_back("stop");
        return open_;
    }
    bool Close() override
    {
        log->push_back("close");
        return std::exchange(open_, false);
    }

    // The song played to its end.
    void EndSong() { ended_(); }

private:
    bool open_ = false;
    std::function<void()> ended_;
};

} // namespace virlo::test
