// SPDX-License-Identifier: GPL-3.0-or-later
#include "CreateDirectoryDialog.h"

#include "LaunchTexts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace virlo {

CreateDirectoryDialog::CreateDirectoryDialog(const std::string& parentPath, Prompter& prompter, QWidget* parent)
    : QDialog(parent), form_(parentPath), prompter_(prompter), name_(new QLineEdit(this)), parent_(new QLineEdit(this))
{
    setWindowTitle(texts::kCreateDirectoryTitle);
    // The limit counts characters in the edit, not the bytes the name becomes after encoding.
    name_->setMaxLength(CreateDirectoryForm::kMaxNameLength);
    parent_->setText(QFile::decodeName(QByteArray::fromStdString(parentPath)));
    // The parent is shown for information only; the form already holds its bytes from the
    // constructor.
    parent_->setEnabled(false);
    parent_->setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts::kCreateNewDirectoryLabel, this));
    layout->addWidget(name_);
    layout->addWidget(new QLabel(texts::kParentDirectoryLabel, this));
    layout->addWidget(parent_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CreateDirectoryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CreateDirectoryDialog::reject);
    name_->setFocus();
}

void CreateDirectoryDialog::accept()
{
    // The typed text is encoded back to file-system bytes before the form checks and creates it.
    form_.name = QFile::encodeName(name_->text()).toStdString();
    // Only a successful Ok closes as Accepted; Ok is given the prompter for its messages, and on
    // failure the dialog stays open so the name can be corrected.
    if (form_.Ok(prompter_))
        QDialog::accept();
}

} // namespace virlo
