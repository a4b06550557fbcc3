// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColorsForm.h"

#include <QDialog>
#include <array>

namespace virlo {

class ColorButton;

// "Change the Scene's Colors": twelve colour buttons with their swatches, editing `form`. Apply
// accepts; the caller applies the form.
class ColorsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorsDialog(ColorsForm& form, QWidget* parent = nullptr);

private:
    void ShowForm();

    ColorsForm& form_;
    std::array<ColorButton*, ColorsForm::kButtons.size()> buttons_ {};
};

} // namespace virlo
