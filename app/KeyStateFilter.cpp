// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyStateFilter.h"

#include "KeyState.h"

#include <QKeyEvent>

namespace virlo {

KeyStateFilter::KeyStateFilter(KeyState& keys, QObject* parent) : QObject(parent), keys_(keys) {}

bool KeyStateFilter::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool down = type == QEvent::KeyPress;
        switch (key->key()) {
        case Qt::Key_Escape: keys_.Set(KeyState::Key::Escape, down); break;
        case Qt::Key_Control: keys_.Set(KeyState::Key::Control, down); break;
        case Qt::Key_Shift: keys_.Set(KeyState::Key::Shift, down); break;
        default: break;
        }
    } else if (type == QEvent::ApplicationDeactivate || type == QEvent::WindowDeactivate) {
        // Releases made while another program or another window had the focus never reach us: a
        // dialog closed by the press of Escape loses that key's release when no window of ours
        // takes the focus at once, and Escape would stop every flight from then on.
        keys_.ReleaseAll();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace virlo
