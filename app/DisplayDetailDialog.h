// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisplayDetailForm.h"

#include <QDialog>

class QCheckBox;

namespace virlo {

// "Set View Options and Permissions" for hidden files, system files, file details and the live
// refresh.
class DisplayDetailDialog : public QDialog {
    Q_OBJECT
public:
    DisplayDetailDialog(DisplayDetailForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowForm();

    DisplayDetailForm& form_;
    QCheckBox* hidden_;
    QCheckBox* system_;
    QCheckBox* fileDetails_;
    QCheckBox* liveRefresh_;
};

} // namespace virlo
