// SPDX-License-Identifier: GPL-3.0-or-later
#include "SizesDialog.h"

#include "OptionsButtons.h"
#include "SliderWithEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace virlo {

// The loop binds each slider to form_.values[i] by reference, so dragging, page steps and typing
// write straight into the form; nothing is copied back when the dialog closes.
SizesDialog::SizesDialog(SizesForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setWindowTitle(QStringLiteral("Change Sizes and Spacing"));
    auto* sizing = new QGroupBox(QStringLiteral("Directory Sizing"), this);
    auto* spacing = new QGroupBox(QStringLiteral("Directory Spacing"), this);
    auto* sizingRows = new QGridLayout(sizing);
    auto* spacingRows = new QGridLayout(spacing);
    for (int i = 0; i < static_cast<int>(SizesForm::kSliders.size()); ++i) {
        const bool sizes = i < SizesForm::kSizingSliders;
        // Sliders 0..2 fill rows 0..2 of the sizing grid and sliders 3 and 4 fill rows 0 and 1 of
        // the spacing grid (i - kSizingSliders).
        sliders_[i] = SliderWithEdit::AddRow(*(sizes ? sizingRows : spacingRows), sizes ? i : i - SizesForm::kSizingSliders,
                                             QString::fromLatin1(SizesForm::kSliders[i].text), form_.values[i],
                                             SizesForm::kLimits, sizes ? sizing : spacing);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizing);
    layout->addWidget(spacing);
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        // The sliders do not notice changes made behind them, so after the defaults are loaded
        // into form_.values every slider must be shown again.
        form_.Defaults();
        ShowForm();
    }));
}

void SizesDialog::ShowForm()
{
    // Every entry of sliders_ is set by the constructor's loop before this can run.
    for (SliderWithEdit* slider : sliders_)
        slider->ShowValue();
}

} // namespace virlo
