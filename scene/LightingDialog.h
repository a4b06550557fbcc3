// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LightingForm.h"

#include <QDialog>
#include <array>

class QRadioButton;

namespace virlo {

class ColorButton;
class SliderWithEdit;

// "Change the Scene's Lighting": the three light colours, the light's position (sliders -100..100
// with edit boxes) and flat or smooth shading, editing `form`. Apply accepts; the caller applies
// the form.
class LightingDialog : public QDialog {
    Q_OBJECT
public:
    explicit LightingDialog(LightingForm& form, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowForm();

    LightingForm& form_;
    std::array<ColorButton*, LightingForm::kColorButtons.size()> colors_ {};
    std::array<SliderWithEdit*, LightingForm::kPositionSliders.size()> position_ {};
    QRadioButton* flat_;
    QRadioButton* smooth_;
};

} // namespace virlo
