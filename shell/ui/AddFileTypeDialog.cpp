// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddFileTypeDialog.h"

#include "ShellTexts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace virlo {

AddFileTypeDialog::AddFileTypeDialog(QWidget* parent) : QDialog(parent), type_(new QLineEdit(this))
{
    setWindowTitle(texts::kAddFileTypeTitle);
    // Caps input at kMaxLength (260) characters, counted before Text() encodes them.
    type_->setMaxLength(kMaxLength);
    type_->setMinimumWidth(260);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts::kEnterFileTypeLabel, this));
    layout->addWidget(type_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Focus starts in the field, so the user can type the type at once.
    type_->setFocus();
}

std::string AddFileTypeDialog::Text() const
{
    // Encoded as a file name, as AssociationsDialog's Typed does, so the type reaches the form as
    // file-system bytes; an empty field gives an empty string.
    return QFile::encodeName(type_->text()).toStdString();
}

} // namespace virlo
