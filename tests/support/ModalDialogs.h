// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace virlo::test {

// Runs `act` on the next modal dialog of type D as soon as it shows, from inside the event loop
// that runs it (so a command that opens a dialog with exec() can be driven by the test). When no
// such dialog shows within `timeoutMs`, or it is still open then, every modal dialog is rejected,
// so that a failing test ends instead of waiting for ever.
template <class D>
void WhenModalShows(std::function<void(D&)> act, int timeoutMs = 20000)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act, timeoutMs] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            act(*dialog);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            ADD_FAILURE() << "no " << D::staticMetaObject.className() << " showed";
            poll->stop();
            poll->deleteLater();
            delete clock;
            while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->reject();
        }
    });
    poll->start(20);
}

// The button of `parent` (at any depth) whose text is `text`; nullptr with a failure when none.
inline QAbstractButton* ButtonWithText(QWidget& parent, const QString& text)
{
    for (QAbstractButton* b : parent.findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Clicks the button with that text through a real mouse press and release: a push button in its
// middle, a check box or radio button on its indicator (its middle may lie beyond its text).
inline void Click(QWidget& parent, const QString& text)
{
    QAbstractButton* b = ButtonWithText(parent, text);
    if (!b)
        return;
    const bool indicator = b->isCheckable() && !qobject_cast<QPushButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, indicator ? QPoint(8, b->height() / 2) : b->rect().center());
}

// Clicks a standard button (OK, Cancel) of the dialog's button box.
inline void ClickStandard(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace virlo::test
