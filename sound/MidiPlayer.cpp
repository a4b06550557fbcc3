// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiPlayer.h"

namespace virlo {

MidiPlayer::MidiPlayer(std::unique_ptr<MidiSequencer> sequencer) : sequencer_(std::move(sequencer))
{
    // The restart is a timer rather than a nested wait, so a dialog opened meanwhile that stops
    // the music also cancels the restart.
    restart_.setSingleShot(true);
    restart_.setTimerType(Qt::PreciseTimer);
    restart_.setInterval(RestartMilliseconds);
    connect(&restart_, &QTimer::timeout, this, &MidiPlayer::Restart);
}

MidiPlayer::~MidiPlayer()
{
    stop();
    close();
}

bool MidiPlayer::open(const std::string& path)
{
    stop();
    close();
    path_ = path;
    open_ = sequencer_->Open(path);
    return open_;
}

bool MidiPlayer::play(bool repeat)
{
    if (!open_)
        return false;
    if (sequencer_->IsPlaying().value_or(false))
        return false;
    repeat_ = repeat;
    playing_ = sequencer_->Play([this] { OnSongEnded(); });
    return playing_;
}

void MidiPlayer::stop()
{
    restart_.stop();
    if (!playing_)
        return;
    sequencer_->Stop();
    playing_ = false;
}

void MidiPlayer::close()
{
    restart_.stop();
    if (!open_)
        return;
    sequencer_->Close();
    open_ = false;
}

void MidiPlayer::OnSongEnded()
{
    stop();
    close();
    if (repeat_)
        restart_.start();
}

void MidiPlayer::Restart()
{
    if (open(path_))
        play(true);
}

} // namespace virlo
