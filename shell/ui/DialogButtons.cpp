// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogButtons.h"

namespace virlo {

// Returns the child button whose caption matches `text` exactly, or null; when captions repeat,
// the first one findChildren yields is returned.
QPushButton* ButtonWithText(const QWidget* parent, const char* text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    return nullptr;
}

} // namespace virlo
