// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LayoutForm.h"

#include <QDialog>

namespace virlo {

class ChoiceGroup;

// "Directory Layout Options": three choices, each beside a small picture of its arrangement,
// editing `form`. Apply accepts; the caller applies the form and lays the rows out again.
class LayoutDialog : public QDialog {
    Q_OBJECT
public:
    explicit LayoutDialog(LayoutForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    LayoutForm& form_;
    ChoiceGroup* choice_;
};

} // namespace virlo
