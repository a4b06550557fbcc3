// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormatFloppyForm.h"

#include <QDialog>

namespace virlo {

class ProcessStarter;
struct Settings;

// "Format Floppy Disk": the radio buttons "Drive A" and "Drive B", the check box "Quick Format" and
// the buttons "Format Now" (starts the format in a terminal and closes) and "Cancel" (runs nothing).
// It opens at drive A with quick format ticked.
class FormatFloppyDialog : public QDialog {
    Q_OBJECT
public:
    FormatFloppyDialog(const Settings& settings, ProcessStarter& starter, std::string workingDirectory,
                       QWidget* parent = nullptr);

    const FormatFloppyForm& Form() const { return form_; }

private:
    const Settings& settings_;
    ProcessStarter& starter_;
    std::string workingDirectory_;
    FormatFloppyForm form_;
};

} // namespace virlo
