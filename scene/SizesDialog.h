// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SizesForm.h"

#include <QDialog>
#include <array>

namespace virlo {

class SliderWithEdit;

// "Change Sizes and Spacing": five sliders (1..100, page step 10) with their edit boxes, editing
// `form`. Apply accepts; the caller applies the form.
class SizesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SizesDialog(SizesForm& form, QWidget* parent = nullptr);

private:
    void ShowForm();

    SizesForm& form_;
    std::array<SliderWithEdit*, SizesForm::kSliders.size()> sliders_ {};
};

} // namespace virlo
