// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkConnectionsDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

namespace virlo::test {

// The row of the network list that shows `remoteName`; -1 when none does.
inline int RowOf(const NetworkConnectionsDialog& dialog, const std::string& remoteName)
{
    for (size_t row = 0; row < dialog.Shown().size(); ++row)
        if (dialog.Shown()[row].remoteName == remoteName)
            return static_cast<int>(row);
    return -1;
}

inline QPushButton* ButtonOf(QWidget& parent, const QString& text)
{
    for (QPushButton* b : parent.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// While it lives, applies `act` to every modal dialog of type T that comes up (once each).
template <class T>
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(T&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || dialog == last_.data())
                return; // handled already, still closing
            last_ = dialog;
            ++seen;
            act_(*dialog);
        });
        timer_.start(20);
    }
    int seen = 0;

private:
    std::function<void(T&)> act_;
    QTimer timer_;
    QPointer<T> last_;
};

} // namespace virlo::test
