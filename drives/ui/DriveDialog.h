// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DriveList.h"

#include <QDialog>

class QListWidget;
class QDialogButtonBox;

namespace virlo {

// The untitled drive dialog: the drive list filled when it opens (FillDriveList), each line with
// its drive icon and label and the chosen line outlined in blue, across the top three quarters;
// "OK" and "Cancel" below. "OK" takes the list's current line, a double-click takes the line
// clicked and closes as "OK" does. The line of the drive on show starts as the current one.
class DriveDialog : public QDialog {
    Q_OBJECT
public:
    DriveDialog(DriveList& drives, const std::string& shownRoot, QWidget* parent = nullptr);

    // After "OK": the chosen entry; nullptr when no line was current.
    const DriveListEntry* Chosen() const { return chosen_; }
    QListWidget* List() const { return list_; }
    const DriveList& Drives() const { return drives_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fill(const std::string& shownRoot);
    void Choose(int row);

    DriveList& drives_;
    QListWidget* list_;
    QDialogButtonBox* buttons_;
    const DriveListEntry* chosen_ = nullptr;
};

} // namespace virlo
