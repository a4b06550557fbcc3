// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileInformationForm.h"
#include "Launcher.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace virlo {

class AttributeCheckBoxes;
class RawNameEdit;
class ClassesView;
class DriveTree;
class ProcessStarter;

// "File Information" for one file entry of the tree: details, a new name, the attribute boxes and
// "Start Program". Ends Accepted when the file changed on the disk (or was started): the view then
// rebuilds the file drawers and redraws. Stays open on every failure.
class FileInformationDialog : public QDialog {
    Q_OBJECT
public:
    FileInformationDialog(const DriveTree& tree, FileEntry& entry, const ClassesView& classes, Prompter& prompter,
                          ProcessStarter& starter, QWidget* parent = nullptr);

    RawNameEdit* NameField() const { return name_; }
    QLineEdit* Field(const char* label) const;
    QLabel* IconLabel() const { return icon_; }
    AttributeCheckBoxes* Boxes() const { return boxes_; }
    QPushButton* StartButton() const { return start_; }

    void accept() override;
    void reject() override;

private:
    void Finish(InformationOutcome outcome);
    QLineEdit* AddField(QFormLayout* layout, const char* label, const std::string& value);

    Launcher launcher_;
    FileInformationForm form_;
    RawNameEdit* name_;
    QLabel* icon_;
    AttributeCheckBoxes* boxes_;
    QPushButton* start_;
};

} // namespace virlo
