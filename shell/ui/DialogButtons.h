// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace virlo {

// A push button of `dialog` with `text` that runs `action` (a member function of the dialog) when
// clicked. It is never the default button by itself: Enter in a field runs the one default button.
template <class Dialog, class Action>
QPushButton* AddActionButton(Dialog* dialog, const char* text, Action action)
{
    auto* button = new QPushButton(text, dialog);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, action);
    return button;
}

} // namespace virlo
