// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisclaimerDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace virlo {

// The label, the button box and the layout are all parented to the dialog, so they are deleted
// with it; OK is the only button and accepts.
DisclaimerDialog::DisclaimerDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Disclaimer"));
    auto* text = new QLabel(QStringLiteral(
        "VIRLO is provided as is, without warranty of any kind. It copies, moves, renames and deletes "
        "files and directories as you tell it to, including hidden and system files when you allow it. "
        "The authors are not liable for any loss of data or other damage arising from its use. Keep "
        "backups of everything you cannot afford to lose."), this);
    text->setWordWrap(true);
    // Word wrap needs a known width to break the notice into lines; fixing it at 420 pixels keeps
    // the lines from stretching with the window and lets the layout work out the height.
    text->setFixedWidth(420);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // The dialog takes the height the wrapped notice needs at that width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace virlo
