// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyIndicators.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <X11/XKBlib.h>

namespace virlo {

namespace {

// Returns 0, so that every pane blanks, when the application is not on X11 or has no display
// connection.
unsigned IndicatorState()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return 0;
    unsigned state = 0;
    XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state);
    return state;
}

QLabel* Pane(QStatusBar* bar, const QString& widest)
{
    auto* label = new QLabel(bar);
    label->setAlignment(Qt::AlignCenter);
    // The pane keeps room for its widest text plus 12 pixels, so it neither shrinks nor shifts its
    // neighbours when its text is cleared.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 12);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

KeyIndicators::KeyIndicators(QStatusBar* statusBar)
    : QObject(statusBar), caps_(Pane(statusBar, QStringLiteral("CAP"))), num_(Pane(statusBar, QStringLiteral("NUM"))),
      scroll_(Pane(statusBar, QStringLiteral("SCRL")))
{
    // Lock keys change outside the program too, so look again now and then.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &KeyIndicators::Refresh);
    // Polls every 500 ms; the Refresh right after fills the panes at once instead of leaving them
    // blank for the first half second.
    timer->start(500);
    Refresh();
}

void KeyIndicators::Refresh()
{
    const unsigned state = IndicatorState();
    // The 1 bit of the state drives CAP, the 2 bit NUM and the 4 bit SCRL; a pane whose bit is
    // clear shows empty text.
    caps_->setText((state & 1) ? QStringLiteral("CAP") : QString());
    num_->setText((state & 2) ? QStringLiteral("NUM") : QString());
    scroll_->setText((state & 4) ? QStringLiteral("SCRL") : QString());
}

} // namespace virlo
