// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutDialog.h"

#include "ChoiceGroup.h"
#include "LayoutPictures.h"
#include "OptionsButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace virlo {

LayoutDialog::LayoutDialog(LayoutForm& form, QWidget* parent)
    : QDialog(parent), form_(form), choice_(new ChoiceGroup(this))
{
    setWindowTitle(QStringLiteral("Directory Layout Options"));
    auto* choices = new QGridLayout;
    // One grid row per choice: the picture in column 0 and the radio button in column 1. The
    // button is registered under its index, which is also its LAYOUT value and the index of its
    // picture.
    for (int layout = 0; layout < static_cast<int>(LayoutForm::kChoices.size()); ++layout) {
        auto* picture = new QLabel(this);
        picture->setPixmap(LayoutPictures::Of(layout));
        auto* radio = new QRadioButton(QString::fromLatin1(LayoutForm::kChoices[layout]), this);
        choice_->addButton(radio, layout);
        choices->addWidget(picture, layout, 0);
        choices->addWidget(radio, layout, 1);
    }
    auto* note = new QLabel(QStringLiteral("This dialog box controls how subdirectories are aligned relative to either "
                                           "the root directory or relative to each parent directory.  This only "
                                           "affects the appearance of the 3D space, not your hard disk or files."),
                            this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(note);
    // The reset callback changes only the form and the buttons. Nothing reaches the profile until
    // the caller applies the form after the dialog is accepted.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        choice_->Show(form_.layout);
    }));
    // This shows the value loaded from the settings. A value outside 0..2 leaves every button
    // unchecked.
    choice_->Show(form_.layout);
}

void LayoutDialog::accept()
{
    // The current value is passed in so that, when no button is checked, the form keeps it
    // unchanged.
    form_.layout = choice_->Chosen(form_.layout);
    QDialog::accept();
}

} // namespace virlo
