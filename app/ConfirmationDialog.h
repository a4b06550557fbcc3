// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfirmationForm.h"

#include <QDialog>

class QCheckBox;

namespace virlo {

// "Set View Options and Permissions" for the four confirmation questions and the Trash. "Apply" closes it
// accepted with the controls' values in the form; "Cancel" (or Escape) leaves the form as it was
// when the dialog opened, so nothing changes.
class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialog(ConfirmationForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowForm(const ConfirmationForm& form);
    void TakeControls();

    ConfirmationForm& form_;
    QCheckBox* fileDel_;
    QCheckBox* dirDel_;
    QCheckBox* copy_;
    QCheckBox* move_;
    QCheckBox* trash_;
};

} // namespace virlo
