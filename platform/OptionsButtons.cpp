// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace virlo {

// The buttons are parented to `dialog`, and the caller must add the returned row to a layout.
// Apply and Defaults only call their callbacks and never close the dialog; only Cancel rejects it.
QHBoxLayout* MakeOptionsButtons(QDialog* dialog, const std::function<void()>& onApply,
                                const std::function<void()>& onDefaults)
{
    auto* apply = new QPushButton(QStringLiteral("Apply"), dialog);
    auto* defaults = new QPushButton(QStringLiteral("Defaults"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    // Apply is the default button, so pressing Enter applies.
    apply->setDefault(true);
    QObject::connect(apply, &QPushButton::clicked, dialog, onApply);
    QObject::connect(defaults, &QPushButton::clicked, dialog, onDefaults);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the three buttons to the right edge.
    row->addStretch();
    row->addWidget(apply);
    row->addWidget(defaults);
    row->addWidget(cancel);
    return row;
}

} // namespace virlo
