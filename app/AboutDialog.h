// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AboutInfo.h"

#include <QDialog>

namespace virlo {

// "About virlo": the program, its version, the machine's memory and the free space of the shown
// tree's file system.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const AboutInfo& info, QWidget* parent = nullptr);
};

} // namespace virlo
