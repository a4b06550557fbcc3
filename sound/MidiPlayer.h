// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiSequencer.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

namespace virlo {

// Plays the background song of one view on a sequencer it owns.
// States: closed -> open -> playing -> closed again when the song ends. A song played with
// `repeat` is opened and played again one second after each end, until it is stopped or closed.
// Every failure is silent.
class MidiPlayer : public QObject {
public:
    explicit MidiPlayer(std::unique_ptr<MidiSequencer> sequencer);
    // Stops a playing song and closes an open one.
    ~MidiPlayer() override;

    // Opens the song at `path` and remembers the path for repeats. A song still open is stopped
    // and closed first. Returns whether the song is open.
    bool open(const std::string& path);
    // Starts the open song. Nothing happens, and false is returned, when nothing is open or the
    // sequencer says the song is already playing.
    bool play(bool repeat);
    // Stops the song; no repeat follows.
    void stop();
    // Closes the song; no repeat follows.
    void close();

    bool IsOpen() const { return open_; }
    bool IsPlaying() const { return playing_; }

    // The pause between the end of a repeating song and its restart.
    static constexpr int RestartMilliseconds = 1000;

private:
    void OnSongEnded();
    void Restart();

    std::unique_ptr<MidiSequencer> sequencer_;
    std::string path_;
    bool open_ = false;
    bool playing_ = false;
    bool repeat_ = false;
    QTimer restart_;
};

} // namespace virlo
