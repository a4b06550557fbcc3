// SPDX-License-Identifier: GPL-3.0-or-later
#include "LightingDialog.h"

#include "ColorButton.h"
#include "OptionsButtons.h"
#include "SliderWithEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace virlo {

// The two radio buttons start with no parent. Adding them to shadingRows below makes them children
// of the shading box, and as siblings they exclude each other.
LightingDialog::LightingDialog(LightingForm& form, QWidget* parent)
    : QDialog(parent), form_(form), flat_(new QRadioButton(QStringLiteral("Flat (Fast)"))),
      smooth_(new QRadioButton(QStringLiteral("Smooth (Realistic)")))
{
    setWindowTitle(QStringLiteral("Change the Scene's Lighting"));

    auto* lights = new QGroupBox(QStringLiteral("Colors of Lights"), this);
    auto* lightRows = new QVBoxLayout(lights);
    for (size_t i = 0; i < LightingForm::kColorButtons.size(); ++i) {
        // Button i edits colour i of the form, so colors_ and form_.colors follow the order of
        // kColorButtons.
        colors_[i] = new ColorButton(QString::fromLatin1(LightingForm::kColorButtons[i].text), form_.colors[i], lights);
        lightRows->addWidget(colors_[i]);
    }

    auto* location = new QGroupBox(QStringLiteral("Light Location"), this);
    auto* locationRows = new QGridLayout(location);
    // The middle of the sliders' scale.
    locationRows->addWidget(new QLabel(QStringLiteral("0"), location), 0, 1, Qt::AlignHCenter);
    // Slider rows start at grid row 1, below the centre label in row 0. kLimits lets a typed value
    // go beyond the slider's -100..100.
    for (int i = 0; i < static_cast<int>(LightingForm::kPositionSliders.size()); ++i)
        position_[i] = SliderWithEdit::AddRow(*locationRows, i + 1, QString::fromLatin1(LightingForm::kPositionSliders[i].text),
                                              form_.position[i], LightingForm::kLimits, location);

    auto* shading = new QGroupBox(QStringLiteral("Shading"), this);
    auto* shadingRows = new QVBoxLayout(shading);
    shadingRows->addWidget(flat_);
    shadingRows->addWidget(smooth_);
    auto* note = new QLabel(QStringLiteral("Flat shading uses the same average color for every point on a polygon."),
                            shading);
    note->setWordWrap(true);
    shadingRows->addWidget(note);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lights);
    layout->addWidget(location);
    layout->addWidget(shading);
    // Resetting reloads the defaults into the form, and ShowForm then makes every control display
    // them again.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
    // The controls are created empty and filled here, so the same ShowForm call also serves after
    // a reset.
    ShowForm();
}

void LightingDialog::ShowForm()
{
    // accept reads back only the shading. The colour buttons and sliders are not read here.
    for (ColorButton* button : colors_)
        button->ShowColor();
    for (SliderWithEdit* slider : position_)
        slider->ShowValue();
    // Both buttons are set explicitly, so exactly one is checked whatever the state before.
    flat_->setChecked(form_.flat);
    smooth_->setChecked(!form_.flat);
}

void LightingDialog::accept()
{
    // flat is taken from the checked button only on accept, so a cancelled dialog leaves the
    // form's shading unchanged.
    form_.flat = flat_->isChecked();
    QDialog::accept();
}

} // namespace virlo
