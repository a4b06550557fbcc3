// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace virlo {

class KeyState;

// Keeps the KeyState table up to date from every key press and release the application sees,
// whichever window has the focus, so long operations can poll Escape, Ctrl and Shift.
class KeyStateFilter : public QObject {
    Q_OBJECT
public:
    KeyStateFilter(KeyState& keys, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyState& keys_;
};

} // namespace virlo
