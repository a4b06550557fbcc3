// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorsDialog.h"

#include "ColorButton.h"
#include "OptionsButtons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace virlo {

ColorsDialog::ColorsDialog(ColorsForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setWindowTitle(QStringLiteral("Change the Scene's Colors"));
    auto* directories = new QGroupBox(QStringLiteral("Colors of Directories"), this);
    auto* others = new QGroupBox(QStringLiteral("Other Colors"), this);
    auto* directoryGrid = new QGridLayout(directories);
    auto* otherGrid = new QGridLayout(others);
    // The first kDirectoryColors buttons go into the directory box, and the rest into the other
    // box, with the index starting again at 0. Buttons fill two columns: i = 7 lands at row 3,
    // column 1, and i = 9 becomes index 1 at row 0, column 1.
    for (size_t i = 0; i < ColorsForm::kButtons.size(); ++i) {
        const bool ofDirectory = static_cast<int>(i) < ColorsForm::kDirectoryColors;
        QGroupBox* group = ofDirectory ? directories : others;
        QGridLayout* grid = ofDirectory ? directoryGrid : otherGrid;
        const int index = ofDirectory ? static_cast<int>(i) : static_cast<int>(i) - ColorsForm::kDirectoryColors;
        // Each button edits form_.colors[i] through its reference, so a chosen colour is in the
        // form at once, before the dialog is accepted.
        buttons_[i] = new ColorButton(QString::fromLatin1(ColorsForm::kButtons[i].text), form_.colors[i], group);
        grid->addWidget(buttons_[i], index / 2, index % 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(directories);
    layout->addWidget(others);
    // Defaults overwrites the form's colours and then repaints, because the swatches read the same
    // array.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
}

void ColorsDialog::ShowForm()
{
    // Only repaints; the buttons hold no copy of the colours to refresh.
    for (ColorButton* button : buttons_)
        button->ShowColor();
}

} // namespace virlo
