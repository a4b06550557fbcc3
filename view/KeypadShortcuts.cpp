// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeypadShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace virlo {

namespace {

// Scans the window's child actions in the order findChildren returns them. The first enabled
// action whose shortcut list holds the exact combination fires. Returns false when none matches.
bool TriggerActionFor(QWidget& window, Qt::KeyboardModifiers modifiers, int key)
{
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

bool TriggerKeypadShortcut(QWidget& window, const QKeyEvent& event)
{
    // Every modifier bit outside these five, such as group switch, is dropped so that it cannot
    // spoil the match.
    constexpr Qt::KeyboardModifiers kShortcutModifiers =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kShortcutModifiers;
    if (!(modifiers & Qt::KeypadModifier))
        return false;
    // For example, Shift with the keypad's 8 tries Shift+Num+8 first and then Shift+8. The key
    // code comes from the event, so with Num Lock off the key is the Up arrow.
    return TriggerActionFor(window, modifiers, event.key()) ||
           TriggerActionFor(window, modifiers & ~Qt::KeypadModifier, event.key());
}

} // namespace virlo
