// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloorDialog.h"

#include "ChoiceGroup.h"
#include "ColorButton.h"
#include "OptionsButtons.h"
#include "SliderWithEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace virlo {

FloorDialog::FloorDialog(FloorForm& form, QWidget* parent)
    : QDialog(parent), form_(form), design_(new ChoiceGroup(this)),
      fillColor_(new ColorButton(QString::fromLatin1(FloorForm::kColorButton.text), form_.fillColor, this))
{
    setWindowTitle(QStringLiteral("Set Properties of Directory Floor"));

    auto* designBox = new QGroupBox(QStringLiteral("Floor Design"), this);
    auto* designRows = new QVBoxLayout(designBox);
    // The radio ids are the Design values, so checkedId() is the GRIDTYPE value itself.
    const std::pair<const char*, int> designs[] = {
        {"Plain - No design (fastest)", FloorForm::Plain},
        {"Grid design - draws rectangular grid pattern on the floor", FloorForm::Grid},
        {"Checker board design", FloorForm::Checker},
    };
    for (const auto& [text, value] : designs) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), designBox);
        design_->addButton(radio, value);
        designRows->addWidget(radio);
    }

    auto* grid = new QGroupBox(QStringLiteral("Grid Parameters (Grid design only)"), this);
    auto* gridRows = new QGridLayout(grid);
    // Each spacing key gets row i of the grid, bound to form_.spacing[i] and bounded by kLimits.
    for (int i = 0; i < static_cast<int>(FloorForm::kSpacingSliders.size()); ++i)
        spacing_[i] = SliderWithEdit::AddRow(*gridRows, i, QString::fromLatin1(FloorForm::kSpacingSliders[i].text),
                                             form_.spacing[i], FloorForm::kLimits, grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(designBox);
    layout->addWidget(fillColor_);
    layout->addWidget(grid);
    // Defaults reloads the whole form, then ShowForm brings the radios, swatch and sliders in line
    // with it.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
    // A design from the profile that no radio stands for shows with none checked.
    ShowForm();
}

void FloorDialog::ShowForm()
{
    design_->Show(form_.design);
    fillColor_->ShowColor();
    // The sliders are refreshed from the form, which matters after Defaults.
    for (SliderWithEdit* slider : spacing_)
        slider->ShowValue();
}

void FloorDialog::accept()
{
    // The design is taken back only on accept. With none checked, Chosen returns the current
    // value, so GRIDTYPE 7 from a hand-edited profile stays 7 unless a radio is picked.
    form_.design = design_->Chosen(form_.design);
    QDialog::accept();
}

} // namespace virlo
