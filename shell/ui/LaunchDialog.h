// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LaunchForm.h"
#include "ProgramFileDialog.h"

#include <QDialog>

class QPushButton;

namespace virlo {

class LaunchListBox;
class Launcher;
class Profile;
class Prompter;

// "Launch Program": the launch list (LaunchListBox) and the buttons "Launch" (the default),
// "Add Program", "Remove Program" and "Cancel". Launching, by the button or a double-click on an
// item, closes the dialog with OK (after a double-click through a queued call, as a posted close
// message would); adding and removing write the profile at once and show the list anew.
class LaunchDialog : public QDialog {
    Q_OBJECT
public:
    LaunchDialog(Profile& profile, Launcher& launcher, Prompter& prompter,
                 ProgramChooser chooseProgram = &ProgramFileDialog::ChooseProgram, QWidget* parent = nullptr);

    const LaunchForm& Form() const { return form_; }
    LaunchListBox* List() const { return list_; }

private:
    void Launch();
    void LaunchItem(int index);
    void AddProgram();
    void RemoveProgram();

    LaunchForm form_;
    ProgramChooser chooseProgram_;
    LaunchListBox* list_;
};

} // namespace virlo
