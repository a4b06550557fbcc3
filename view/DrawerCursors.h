// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>

namespace virlo {

// The program's own cursors for a drag of selected files: one drawer outline (159) while one file
// is selected, two stacked drawers (160) for more. 32x32, two colours, hot spot (4, 4).
QCursor OneDrawerCursor();
QCursor TwoDrawersCursor();

} // namespace virlo
