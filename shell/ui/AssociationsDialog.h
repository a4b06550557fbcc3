// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AssociationsForm.h"
#include "ProgramFileDialog.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace virlo {

class MergedClasses;
class Prompter;

// "File Associations": the file types (a drop-down list), the description of the chosen type's
// program, the programs (an edit line over a list), the buttons "Add New Type", "Remove Type",
// "Add New Program To List", "Associate With Above Type", "Remove Program From List", "Help"
// (context 80) and "OK", which only closes: every change is written when its button is pressed.
// The controls show the AssociationsForm after every action. Types and programs that come from the
// desktop's associations are in italics, with a tool tip and a note under the lists saying that
// removing them only hides them.
class AssociationsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 80;
    using HelpOpener = std::function<void(int context)>;

    AssociationsDialog(MergedClasses& classes, Prompter& prompter, HelpOpener openHelp,
                       ProgramChooser chooseProgram = &ProgramFileDialog::ChooseProgram, QWidget* parent = nullptr);

    const AssociationsForm& Form() const { return form_; }
    QComboBox* TypeList() const { return types_; }
    QLineEdit* DescriptionField() const { return description_; }
    QLineEdit* ProgramEdit() const { return programEdit_; }
    QListWidget* ProgramList() const { return programs_; }
    QLabel* DesktopNote() const { return desktopNote_; }

private:
    void BuildControls();
    // Shows the form's lists in the controls (after every fill), then its choice.
    void ShowLists();
    // Shows the form's choice in the controls: the chosen type and its mark, the description, the
    // chosen program and the edit line. Enough after an action, as every action that changes the
    // lists fills the form again.
    void ShowChoice();
    // What comes from the desktop's associations is shown in italics with a tool tip saying that
    // removing it only hides it; `setData` sets a role of the item at `index`.
    void MarkDesktopKey(const std::function<void(int, const QVariant&, int)>& setData, int index,
                        bool fromDesktop) const;
    // The closed type list in italics (with the tool tip) when the chosen type is the desktop's.
    void ShowTypeMark();
    void AddNewType();
    void RemoveType();
    void AddNewProgram();
    void Associate();
    void RemoveProgram();
    void Help();

    AssociationsForm form_;
    Prompter& prompter_;
    HelpOpener openHelp_;
    ProgramChooser chooseProgram_;
    QComboBox* types_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* programEdit_ = nullptr;
    QListWidget* programs_ = nullptr;
    QLabel* desktopNote_ = nullptr;
};

} // namespace virlo
