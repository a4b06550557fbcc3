// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace virlo {

// The toolbar's pictures, drawn by the program itself: one 16x16 icon per command id.
QIcon ToolbarIcon(int commandId);
// The program's own icon (a box on a floor), for the window and the desktop entry.
QIcon ProgramIcon();

} // namespace virlo
