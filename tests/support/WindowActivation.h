// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QWidget>

namespace virlo::test {

// Shows a top-level widget and waits until it is the active window, asking again while it is not.
// The widget tests share one X display with other test programs running at the same time, and a
// window one of them shows can take the input focus while ours waits for it: a single request is
// then lost. Returns whether the window became active within about half a minute.
inline bool ShowActive(QWidget& window)
{
    window.show();
    for (int attempt = 0; attempt < 6; ++attempt) {
        window.raise();
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 5000))
            return true;
    }
    return false;
}

} // namespace virlo::test
