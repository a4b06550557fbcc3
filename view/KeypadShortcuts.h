// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;
class QWidget;

namespace virlo {

// Qt leaves the keypad modifier out when it matches the shortcuts of real X11 key events, so a
// "Num+8" shortcut never fires and its key press reaches the focused widget instead. Given such a
// press (one with the keypad modifier), this triggers the enabled action of `window` whose shortcut
// is that keypad key; failing that, the one whose shortcut is the same key off the keypad (with
// Num Lock off the keypad's 8 is the Up arrow). True when an action was triggered; false for any
// other key, which the caller handles as usual.
bool TriggerKeypadShortcut(QWidget& window, const QKeyEvent& event);

} // namespace virlo
