// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileFilterForm.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QSpinBox;

namespace virlo {

class Prompter;

// "Set Filter To Limit Which Files Are Displayed". Opens with the view's filter; "Apply" checks
// the fields (a field out of range is reported through `prompter` and the dialog stays open),
// writes the new filter into `filter` and accepts; "Defaults" fills in the built-in values and
// today's date; "Cancel" leaves `filter` untouched.
class FileFilterDialog : public QDialog {
    Q_OBJECT
public:
    FileFilterDialog(FileFilter& filter, Prompter& prompter, QWidget* parent = nullptr);

private:
    void BuildControls();
    void ShowForm();
    void Apply();
    void Defaults();
    QSpinBox* AddSpinBox(int low, int high, int FileFilterForm::*field);

    FileFilter& filter_;
    Prompter& prompter_;
    FileFilterForm form_;
    QButtonGroup* modes_ = nullptr;
    QSpinBox* month_ = nullptr;
    QSpinBox* day_ = nullptr;
    QSpinBox* year_ = nullptr;
    QSpinBox* sizeK_ = nullptr;
    QLineEdit* extension_ = nullptr;
};

} // namespace virlo
