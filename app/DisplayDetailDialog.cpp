// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayDetailDialog.h"

#include "OptionsButtons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace virlo {

// Works on the caller's form in place: the boxes show it on opening, Apply writes the boxes back
// into it, and the caller decides after exec whether the form is stored.
DisplayDetailDialog::DisplayDetailDialog(DisplayDetailForm& form, QWidget* parent)
    : QDialog(parent), form_(form), hidden_(new QCheckBox(QStringLiteral("Display \"Hidden\" Files"), this)),
      system_(new QCheckBox(QStringLiteral("Display System Files"), this)),
      fileDetails_(new QCheckBox(QStringLiteral("Show File Detail In "), this)),
      liveRefresh_(new QCheckBox(QStringLiteral("Show changes made by other programs at once"), this))
{
    setWindowTitle(QStringLiteral("Set View Options and Permissions"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral(
        "VIRLO has the ability to display and potentially delete both system and \"hidden\" files that are not "
        "normally displayed by your file manager. "), this);
    auto* caution = new QLabel(QStringLiteral(
        "Use this power with caution.  You have the ability to make your computer completely inoperable by "
        "deleting critical system and hidden files.  "), this);
    warning->setWordWrap(true);
    caution->setWordWrap(true);
    layout->addWidget(warning);
    layout->addWidget(caution);
    layout->addWidget(hidden_);
    layout->addWidget(system_);
    // The label beside the file-detail box finishes its text ("Show File Detail In Directory
    // Drawers ..."); stretch 1 gives the label the row's spare width.
    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(fileDetails_);
    detailRow->addWidget(
        new QLabel(QStringLiteral("Directory Drawers (after double clicking the directory structure.)"), this), 1);
    layout->addLayout(detailRow);
    layout->addWidget(liveRefresh_);
    // Defaults writes the built-in values into the form itself and shows them; Cancel after
    // Defaults still leaves the settings record untouched, because the caller applies the form
    // only after an accept.
    layout->addLayout(MakeOptionsButtons(this, [this] { accept(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
    ShowForm();
}

void DisplayDetailDialog::ShowForm()
{
    hidden_->setChecked(form_.hidden);
    system_->setChecked(form_.system);
    fileDetails_->setChecked(form_.fileDetails);
    liveRefresh_->setChecked(form_.liveRefresh);
}

// Copies the boxes into the form before closing, so the caller reads the new choices once exec
// returns Accepted; a reject leaves the form as first shown or as Defaults set it.
void DisplayDetailDialog::accept()
{
    form_.hidden = hidden_->isChecked();
    form_.system = system_->isChecked();
    form_.fileDetails = fileDetails_->isChecked();
    form_.liveRefresh = liveRefresh_->isChecked();
    QDialog::accept();
}

} // namespace virlo
