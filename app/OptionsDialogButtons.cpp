// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsDialogButtons.h"

#include <QDialog>
#include <QPushButton>

namespace virlo {

// The buttons belong to the box, which is parented to the dialog; the caller still has to place
// the box in a layout.
QDialogButtonBox* MakeOptionsButtons(QDialog* dialog, const std::function<void()>& onDefaults)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* apply = box->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
    QPushButton* defaults = box->addButton(QStringLiteral("Defaults"), QDialogButtonBox::ResetRole);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Enter presses Apply. Defaults has the reset role, which emits neither accepted nor rejected,
    // so it only runs onDefaults and leaves the dialog open.
    apply->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(defaults, &QPushButton::clicked, dialog, onDefaults);
    return box;
}

} // namespace virlo
