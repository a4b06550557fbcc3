// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchDialog.h"

#include "LaunchListBox.h"
#include "DialogButtons.h"
#include "FileOpsTexts.h"
#include "ShellTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace virlo {

LaunchDialog::LaunchDialog(Profile& profile, Launcher& launcher, Prompter& prompter, ProgramChooser chooseProgram,
                           QWidget* parent)
    : QDialog(parent)
    , form_(profile, launcher, prompter)
    , chooseProgram_(std::move(chooseProgram))
    , list_(new LaunchListBox(form_.List(), launcher, this))
{
    setWindowTitle(texts::kLaunchTitle);
    list_->setMinimumSize(300, 220);
    // A double-click reaches LaunchItem through ItemLaunched, carrying the item's index.
    connect(list_, &LaunchListBox::ItemLaunched, this, &LaunchDialog::LaunchItem);

    auto* buttons = new QVBoxLayout;
    QPushButton* launch = AddActionButton(this, texts::kLaunchButton, &LaunchDialog::Launch);
    // The default button, so Enter in the list launches the current item.
    launch->setDefault(true);
    buttons->addWidget(launch);
    buttons->addWidget(AddActionButton(this, texts::kAddProgramButton, &LaunchDialog::AddProgram));
    buttons->addWidget(AddActionButton(this, texts::kRemoveProgramFromLaunchList, &LaunchDialog::RemoveProgram));
    buttons->addStretch();
    buttons->addWidget(AddActionButton(this, texts::kCancelButton, &LaunchDialog::reject));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    list_->setFocus();
}

void LaunchDialog::Launch()
{
    // Closes only when the form launched something; with no current item the message has been
    // shown and the dialog stays open.
    if (form_.Launch(list_->CurrentItem()))
        accept();
}

void LaunchDialog::LaunchItem(int index)
{
    if (form_.LaunchOnDoubleClick(index))
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

void LaunchDialog::AddProgram()
{
    const std::string path = chooseProgram_ ? chooseProgram_(this) : std::string();
    // An empty path means the chooser was cancelled or no chooser was given; nothing is written.
    if (path.empty())
        return;
    form_.AddProgram(path);
    list_->Reload();
}

void LaunchDialog::RemoveProgram()
{
    form_.RemoveProgram(list_->CurrentItem());
    // Reloads even after the selection or failure message, when the list has not changed, so the
    // box always redraws from LaunchList.
    list_->Reload();
}

} // namespace virlo
