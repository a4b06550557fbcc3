// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MusicForm.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;

namespace virlo {

class MidiPlayer;
class Profile;

// "Background Music": the song and whether it plays never, once at start-up or continuously.
// Apply writes MUSIC and SONG_NAME, updates `settings` and starts or stops the music at once;
// "Reset MIDI Device" stops and closes the song without a restart; Cancel changes nothing.
class MusicDialog : public QDialog {
public:
    MusicDialog(Settings& settings, Profile& profile, MidiPlayer& player, QWidget* parent = nullptr);

private:
    void ShowForm();
    void Browse();
    void Apply();
    void Defaults();
    void ResetDevice();

    Settings& settings_;
    Profile& profile_;
    MidiPlayer& player_;
    MusicForm form_;
    QLineEdit* song_ = nullptr;
    std::array<QRadioButton*, 3> modes_ {};
};

} // namespace virlo
