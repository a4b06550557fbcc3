// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplaySpeedDialog.h"

#include "OptionsButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace virlo {

DisplaySpeedDialog::DisplaySpeedDialog(DisplaySpeedForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setWindowTitle(QStringLiteral("Options To Speed Display"));
    auto* group = new QGroupBox(QStringLiteral("Speed Options - Set Off For Faster Display"), this);
    auto* rows = new QVBoxLayout(group);
    auto* note = new QLabel(QStringLiteral("These options are intended for slower display systems to speed the refresh "
                                           "rate by eliminating detail."),
                            group);
    note->setWordWrap(true);
    rows->addWidget(note);
    // The boxes are made in kTexts order, the same order Ticks() returns, so boxes_[i] and
    // ticks[i] are the same option.
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(QString::fromLatin1(DisplaySpeedForm::kTexts[i]), group);
        rows->addWidget(boxes_[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // Defaults writes the cleared ticks into the form at once, not on accept, and then shows them.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
    // The boxes start from the form's current values.
    ShowForm();
}

void DisplaySpeedDialog::ShowForm()
{
    // Ticks() points into form_, so ShowForm reads and accept writes the very same seven fields.
    const auto ticks = form_.Ticks();
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(*ticks[i]);
}

void DisplaySpeedDialog::accept()
{
    const auto ticks = form_.Ticks();
    // Boxes reach the form only here; a Cancel without Defaults leaves the form's ticks as they
    // were.
    for (size_t i = 0; i < boxes_.size(); ++i)
        *ticks[i] = boxes_[i]->isChecked();
    QDialog::accept();
}

} // namespace virlo
