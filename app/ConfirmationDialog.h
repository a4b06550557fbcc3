// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfirmationForm.h"

#include <QDialog>

class QCheckBox;

namespace virlo {

// "Set View Options and Permissions" for the four confirmation questions.
class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialog(ConfirmationForm& form, QWidget* parent = nullptr);

    void accept() override;
    // Whatever closes the dialog, the view takes the controls' values back.
    void reject() override;

private:
    void ShowForm();
    void TakeControls();

    ConfirmationForm& form_;
    QCheckBox* fileDel_;
    QCheckBox* dirDel_;
    QCheckBox* copy_;
    QCheckBox* move_;
};

} // namespace virlo
