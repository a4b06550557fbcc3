// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisplaySpeedForm.h"

#include <QDialog>
#include <array>

class QCheckBox;

namespace virlo {

// "Options To Speed Display": seven check boxes, each leaving out a detail, editing `form`. Apply
// accepts; the caller applies the form and brings the view up to date however it closed.
class DisplaySpeedDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisplaySpeedDialog(DisplaySpeedForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowForm();

    DisplaySpeedForm& form_;
    std::array<QCheckBox*, DisplaySpeedForm::kTexts.size()> boxes_ {};
};

} // namespace virlo
