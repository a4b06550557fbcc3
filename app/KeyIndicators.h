// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

namespace virlo {

// The status bar's CAP, NUM and SCRL panes: each shows its text while its lock is on, read from the
// X keyboard extension's indicator state (blank where no X display answers).
class KeyIndicators : public QObject {
    Q_OBJECT
public:
    explicit KeyIndicators(QStatusBar* statusBar);

    void Refresh();

private:
    QLabel* caps_;
    QLabel* num_;
    QLabel* scroll_;
};

} // namespace virlo
