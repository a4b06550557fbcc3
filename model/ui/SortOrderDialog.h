// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SortOrderForm.h"

#include <QDialog>

class QButtonGroup;

namespace virlo {

// "Set The Order By Which Files Are Displayed". "Apply" writes FILESORTORDER to the profile and
// the record and accepts (the caller then reads the opened directory again); "Defaults" checks the
// name order; "Cancel" changes nothing.
class SortOrderDialog : public QDialog {
    Q_OBJECT
public:
    SortOrderDialog(Settings& settings, Profile& profile, QWidget* parent = nullptr);

private:
    void ShowForm();

    Settings& settings_;
    Profile& profile_;
    SortOrderForm form_;
    QButtonGroup* orders_ = nullptr;
};

} // namespace virlo
