// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfirmDeletionForm.h"
#include "DeletionPrompt.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace virlo {

// "Confirm Deletion": asks before a hidden or system file inside a directory tree is deleted.
// The program keeps one and hands it to Deletion as its DeletionPrompt.
class ConfirmDeletionDialog : public QDialog, public DeletionPrompt {
    Q_OBJECT
public:
    explicit ConfirmDeletionDialog(QWidget* parent = nullptr);

    DeletionAnswer ConfirmDeletion(const std::string& message) override;

    QLabel* MessageField() const { return message_; }
    QPushButton* ProceedButton() const { return proceed_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ProceedWithoutButton() const { return proceedWithout_; }

private:
    ConfirmDeletionForm form_{""};
    QLabel* message_;
    QPushButton* proceed_;
    QPushButton* cancel_;
    QPushButton* proceedWithout_;
};

} // namespace virlo
