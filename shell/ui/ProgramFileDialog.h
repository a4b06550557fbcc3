// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <functional>
#include <string>

namespace virlo {

class ProgramFilterModel;

// The file-open dialog that chooses a program for the association editor and the launch list. It
// starts in /usr/bin; its filters are "Programs" (what counts as a program here: executable files
// with an ELF or "#!" header, see IsProgramFile) and "All Files". Any existing file can be chosen.
class ProgramFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ProgramFileDialog(QWidget* parent = nullptr);

    ProgramFilterModel* Filter() const { return filter_; }

    // Runs the dialog; the chosen file's full path, or "" when the user cancels.
    static std::string ChooseProgram(QWidget* parent);

private:
    ProgramFilterModel* filter_;
};

// How the dialogs choose a program (tests hand in their own).
using ProgramChooser = std::function<std::string(QWidget* parent)>;

} // namespace virlo
