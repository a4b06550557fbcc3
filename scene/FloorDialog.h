// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FloorForm.h"

#include <QDialog>
#include <array>

namespace virlo {

class ChoiceGroup;
class ColorButton;
class SliderWithEdit;

// "Set Properties of Directory Floor": the floor design, the fill colour of its pattern and the
// pattern's spacing (sliders 1..20, page step 5), editing `form`. Apply accepts; the caller
// applies the form.
class FloorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FloorDialog(FloorForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowForm();

    FloorForm& form_;
    ChoiceGroup* design_;
    ColorButton* fillColor_;
    std::array<SliderWithEdit*, FloorForm::kSpacingSliders.size()> spacing_ {};
};

} // namespace virlo
