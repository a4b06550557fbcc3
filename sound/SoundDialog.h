// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SoundForm.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QSlider;

namespace virlo {

class Profile;
class WavePlayer;

// "Sound File Selection": effects on or off, the six effect files and the volume. Apply writes
// the SOUND keys and updates `settings`; whichever way the dialog closes, the effects player is
// then brought in line with `settings` (device reopened or closed).
class SoundDialog : public QDialog {
public:
    SoundDialog(Settings& settings, Profile& profile, WavePlayer& player, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void ShowForm();
    void TakeEdits();
    void Browse(SoundEffect effect);
    void OnSliderAction(int action);
    void Apply();
    void Defaults();

    Settings& settings_;
    Profile& profile_;
    WavePlayer& player_;
    SoundForm form_;
    QCheckBox* soundOn_ = nullptr;
    std::array<QLineEdit*, AllSoundEffects.size()> edits_ {};
    QSlider* volume_ = nullptr;
};

} // namespace virlo
