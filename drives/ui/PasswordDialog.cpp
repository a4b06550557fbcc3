// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace virlo {

// The share's address is decoded from the local 8-bit encoding for the label. The password field
// masks what is typed.
PasswordDialog::PasswordDialog(const std::string& remoteName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Enter Password"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Connection:"), new QLabel(QFile::decodeName(QByteArray::fromStdString(remoteName)), this));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button texts are set explicitly, so the labels are "OK" and "Cancel" whatever the style
    // would otherwise show.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Runs the dialog modally. Any ending other than Accepted (Cancel, Escape or closing the window)
// gives nullopt.
std::optional<std::string> PasswordDialog::Ask(const std::string& remoteName, QWidget* parent)
{
    PasswordDialog dialog(remoteName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The password is copied out first, then the field is emptied before the dialog goes out of
    // scope at return.
    std::string password = dialog.password_->text().toStdString();
    dialog.password_->clear();
    return password;
}

} // namespace virlo
