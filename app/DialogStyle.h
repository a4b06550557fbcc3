// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace virlo {

// The application's style sheet: dialogs in the program's light grey (red, green and blue 192) with
// black text, and the labels of disabled controls in them a dark grey that stays readable on it.
QString DialogStyleSheet();

} // namespace virlo
