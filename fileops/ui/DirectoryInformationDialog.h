// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryInformationForm.h"

#include <QDialog>

class QFormLayout;
class QLineEdit;

namespace virlo {

class AttributeCheckBoxes;
class RawNameEdit;

// "Directory Information" for one opened directory (`entry`: its entry in the parent's list, none
// for the root): counters, free space, the full path to rename it, the attribute boxes. Ends
// Accepted when the directory changed on the disk; the view then calls Form().RefreshTree(), lays
// the scene out again and redraws. Stays open on every failure.
class DirectoryInformationDialog : public QDialog {
    Q_OBJECT
public:
    DirectoryInformationDialog(DriveTree& tree, const DirectoryNode& node, FileEntry* entry, Prompter& prompter,
                               QWidget* parent = nullptr);

    const DirectoryInformationForm& Form() const { return form_; }
    RawNameEdit* NameField() const { return name_; }
    // The read-only field in the row `label`, in the column `column` (0 number, 1 K bytes).
    QLineEdit* Field(const char* label, int column = 0) const;
    AttributeCheckBoxes* Boxes() const { return boxes_; }

    void accept() override;

private:
    void AddRow(QFormLayout* layout, const char* label, const std::string& number, const std::string& kiloBytes = "");

    DirectoryInformationForm form_;
    RawNameEdit* name_;
    AttributeCheckBoxes* boxes_;
};

} // namespace virlo
