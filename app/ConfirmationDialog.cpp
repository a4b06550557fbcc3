// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmationDialog.h"

#include "OptionsButtons.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace virlo {

// The form is held by reference, and the check boxes are owned by the dialog.
ConfirmationDialog::ConfirmationDialog(ConfirmationForm& form, QWidget* parent)
    : QDialog(parent), form_(form), fileDel_(new QCheckBox(QStringLiteral("Confirm File Deletions"), this)),
      dirDel_(new QCheckBox(QStringLiteral("Confirm Directory Deletions"), this)),
      copy_(new QCheckBox(QStringLiteral("Confirm Copy Operations"), this)),
      move_(new QCheckBox(QStringLiteral("Confirm Move Operations"), this)),
      trash_(new QCheckBox(QStringLiteral("Move deleted files to the Trash"), this))
{
    setWindowTitle(QStringLiteral("Set View Options and Permissions"));
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {fileDel_, dirDel_, copy_, move_, trash_})
        layout->addWidget(box);
    // The first callback applies and closes the dialog. The second fills the controls with default
    // values.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        // Into the controls only: the form keeps its values until Apply.
        ConfirmationForm defaults = form_;
        defaults.Defaults();
        ShowForm(defaults);
    }));
    // Starts the controls from the form's current values.
    ShowForm(form_);
}

void ConfirmationDialog::ShowForm(const ConfirmationForm& form)
{
    fileDel_->setChecked(form.fileDel);
    dirDel_->setChecked(form.dirDel);
    copy_->setChecked(form.copy);
    move_->setChecked(form.move);
    trash_->setChecked(form.trash);
}

// Called only on accept, so a cancelled dialog leaves the form as it was.
void ConfirmationDialog::TakeControls()
{
    form_.fileDel = fileDel_->isChecked();
    form_.dirDel = dirDel_->isChecked();
    form_.copy = copy_->isChecked();
    form_.move = move_->isChecked();
    form_.trash = trash_->isChecked();
}

void ConfirmationDialog::accept()
{
    TakeControls();
    QDialog::accept();
}

} // namespace virlo
