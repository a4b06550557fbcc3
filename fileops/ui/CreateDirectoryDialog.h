// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CreateDirectoryForm.h"

#include <QDialog>

class QLineEdit;

namespace virlo {

class Prompter;

// "Create Directory": the new name under the parent directory. OK creates it and closes; on failure
// the message shows and the dialog stays open. After Accepted the view reads the tree again.
class CreateDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    CreateDirectoryDialog(const std::string& parentPath, Prompter& prompter, QWidget* parent = nullptr);

    const CreateDirectoryForm& Form() const { return form_; }
    QLineEdit* NameField() const { return name_; }
    QLineEdit* ParentField() const { return parent_; }

    void accept() override;

private:
    CreateDirectoryForm form_;
    Prompter& prompter_;
    QLineEdit* name_;
    QLineEdit* parent_;
};

} // namespace virlo
