// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfirmReplacementForm.h"
#include "ReplacePrompt.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace virlo {

// "Confirm Replacement Of Old File": the destination path and four ways on. The program keeps one
// and hands it to CopyMove as its ReplacePrompt.
class ConfirmReplacementDialog : public QDialog, public ReplacePrompt {
    Q_OBJECT
public:
    explicit ConfirmReplacementDialog(QWidget* parent = nullptr);

    ReplaceAnswer AskReplace(const std::string& targetPath) override;

    QPushButton* ReplaceButton() const { return replace_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ReplaceAllButton() const { return replaceAll_; }
    QPushButton* SkipButton() const { return skip_; }
    QLineEdit* PathField() const { return path_; }

private:
    void Finish(ReplaceAnswer answer);

    ConfirmReplacementForm form_{""};
    QLineEdit* path_;
    QPushButton* replace_;
    QPushButton* cancel_;
    QPushButton* replaceAll_;
    QPushButton* skip_;
};

} // namespace virlo
