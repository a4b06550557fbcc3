// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogStyle.h"

namespace virlo {

QString DialogStyleSheet()
{
    // The style's own disabled text is a light grey meant for a white window: on the dialogs' grey
    // it cannot be read.
    return QStringLiteral(
        "QDialog { background-color: rgb(192, 192, 192); color: black; }"
        "QDialog QCheckBox:disabled, QDialog QRadioButton:disabled, QDialog QLabel:disabled"
        " { color: rgb(72, 72, 72); }");
}

} // namespace virlo
