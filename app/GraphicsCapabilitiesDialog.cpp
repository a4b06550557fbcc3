// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicsCapabilitiesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace virlo {

// Each line becomes one list item, converted from UTF-8, in the order given; an empty vector
// leaves the list empty under the explanation.
GraphicsCapabilitiesDialog::GraphicsCapabilitiesDialog(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Graphics Card and Driver Capabilities"));
    auto* explanation = new QLabel(QString::fromLatin1(kExplanation), this);
    explanation->setWordWrap(true);
    for (const std::string& line : lines)
        list_->addItem(QString::fromStdString(line));
    list_->setMinimumSize(520, 320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    // Stretch 1 gives the list all extra height when the dialog grows; its 520 by 320 minimum
    // keeps it readable when small.
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
}

} // namespace virlo
