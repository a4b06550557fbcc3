// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AddProgramForm.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace virlo {

class Prompter;

// "Add Program To Associations List": "Shorthand Name:", "Program:" (the chosen program, shown and
// not editable), "Program can open this type", "Program can print file type", OK and Cancel. OK with
// a shorthand name that is not valid shows the shorthand message and stays open with the values
// entered; a valid OK leaves the values in `form`.
class AddProgramDialog : public QDialog {
    Q_OBJECT
public:
    AddProgramDialog(AddProgramForm& form, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* ShorthandField() const { return shorthand_; }
    QLineEdit* ProgramField() const { return program_; }
    QCheckBox* OpenBox() const { return canOpen_; }
    QCheckBox* PrintBox() const { return canPrint_; }

    void accept() override;

private:
    AddProgramForm& form_;
    Prompter& prompter_;
    QLineEdit* shorthand_;
    QLineEdit* program_;
    QCheckBox* canOpen_;
    QCheckBox* canPrint_;
};

} // namespace virlo
