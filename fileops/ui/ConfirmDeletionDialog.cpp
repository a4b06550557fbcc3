// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmDeletionDialog.h"

#include "FileOpsTexts.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace virlo {

ConfirmDeletionDialog::ConfirmDeletionDialog(QWidget* parent)
    : QDialog(parent),
      message_(new QLabel(this)),
      proceed_(new QPushButton(texts::kProceedButton, this)),
      cancel_(new QPushButton(texts::kCancelButton, this)),
      proceedWithout_(new QPushButton(texts::kProceedWithoutFurtherButton, this))
{
    setWindowTitle(texts::kDeletionTitle);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    message_->setWordWrap(true);
    // Plain text keeps a file name that contains markup characters from being read as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setMinimumWidth(420);
    // As the default button, Proceed answers Enter.
    proceed_->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(message_, 0, 1, 1, 3);
    layout->addWidget(proceed_, 1, 1);
    layout->addWidget(cancel_, 1, 2);
    layout->addWidget(proceedWithout_, 1, 3);

    // Each accepting button records its choice in form_ before accept(), so the answer is set by
    // the time exec returns.
    connect(proceed_, &QPushButton::clicked, this, [this] {
        form_.Proceed();
        accept();
    });
    connect(proceedWithout_, &QPushButton::clicked, this, [this] {
        form_.ProceedWithoutFurtherConfirmations();
        accept();
    });
    // Cancel leaves form_ untouched, so Answer gives what a fresh form holds; closing the window
    // rejects the same way.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

DeletionAnswer ConfirmDeletionDialog::ConfirmDeletion(const std::string& message)
{
    // A fresh form on each call keeps an earlier answer from carrying over when the dialog is
    // reused.
    form_ = ConfirmDeletionForm(message);
    // The message holds file-name bytes, so it is decoded as Qt decodes local file names.
    message_->setText(QFile::decodeName(QByteArray::fromStdString(message)));
    proceed_->setFocus();
    // exec's own result is ignored; the answer is read from form_.
    exec();
    return form_.Answer();
}

} // namespace virlo
