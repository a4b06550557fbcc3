// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddProgramDialog.h"

#include "ShellTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace virlo {

AddProgramDialog::AddProgramDialog(AddProgramForm& form, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , form_(form)
    , prompter_(prompter)
    , shorthand_(new QLineEdit(QString::fromStdString(form.shorthandName), this))
    , program_(new QLineEdit(QFile::decodeName(QByteArray::fromStdString(form.programPath)), this))
    , canOpen_(new QCheckBox(texts::kCanOpenBox, this))
    , canPrint_(new QCheckBox(texts::kCanPrintBox, this))
{
    setWindowTitle(texts::kAddProgramTitle);
    // Read-only because the path comes from the chooser; accept() never copies this field back
    // into form_.
    program_->setReadOnly(true);
    program_->setMinimumWidth(360);
    canOpen_->setChecked(form.canOpen);
    canPrint_->setChecked(form.canPrint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* fields = new QFormLayout;
    fields->addRow(texts::kShorthandNameLabel, shorthand_);
    fields->addRow(texts::kProgramLabel, program_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(canOpen_);
    layout->addWidget(canPrint_);
    layout->addWidget(buttons);
    // Connected to this class's accept override rather than QDialog's, so OK goes through
    // form_.Accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &AddProgramDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    shorthand_->setFocus();
    // Selecting the proposed name lets typing replace it whole.
    shorthand_->selectAll();
}

void AddProgramDialog::accept()
{
    // The controls are copied into form_ before Accept, so a rejected name leaves form_ and the
    // fields holding what was entered; only a true result closes the dialog.
    form_.shorthandName = shorthand_->text().toStdString();
    form_.canOpen = canOpen_->isChecked();
    form_.canPrint = canPrint_->isChecked();
    if (form_.Accept(prompter_))
        QDialog::accept();
}

} // namespace virlo
