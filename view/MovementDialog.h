// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MovementForm.h"

#include <QDialog>

class QLineEdit;

namespace virlo {

class ChoiceGroup;
class Profile;
class Prompter;
class SliderWithEdit;

// "Set Movement Parameters": the four animation modes, and sliders with edit boxes for the amount
// per move (1..50) and the degrees per rotation (1..90), editing `form` as the controls change.
// A hidden edit box holds the mode as a number, and Apply reads the mode back from it. Apply
// writes the profile first and then checks the ranges: a value outside its range shows the range
// message through `prompter` and keeps the dialog open with that edit box focused. Cancel only
// closes; the caller takes the form's values over whichever button closed the dialog.
class MovementDialog : public QDialog {
    Q_OBJECT
public:
    MovementDialog(MovementForm& form, Profile& profile, Prompter& prompter, QWidget* parent = nullptr);

    // The hidden edit box of the mode.
    QLineEdit* ModeField() const { return modeField_; }

private:
    // Checks the button of the mode (none for a mode no button stands for), writes the mode into
    // its hidden edit box and shows both values in their sliders and edit boxes.
    void ShowForm();
    void Apply();

    MovementForm& form_;
    Profile& profile_;
    Prompter& prompter_;
    ChoiceGroup* modes_;
    QLineEdit* modeField_;
    SliderWithEdit* amount_ = nullptr;
    SliderWithEdit* degrees_ = nullptr;
};

} // namespace virlo
