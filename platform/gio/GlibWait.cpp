// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlibWait.h"

#include "EventWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <glib.h>

namespace virlo {

namespace {

// Each pass dispatches the GLib sources that are ready and never blocks, because FALSE makes the
// iteration return at once when nothing is pending; the loop ends as soon as the default context
// is idle.
void IterateGlib()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

} // namespace

bool GlibPump::QtRunsGlib()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // inherits() also matches subclasses of Qt's GLib dispatcher, so any of them counts as Qt
    // running GLib's loop.
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

GlibPump::GlibPump()
{
    // Without an application object no Qt loop would fire the timer, and where Qt already runs
    // GLib's loop none is needed; timer_ then stays null.
    if (QtRunsGlib() || !QCoreApplication::instance())
        return;
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, [] { IterateGlib(); });
    timer_->start(10);
}

GlibPump::~GlibPump() = default;

bool WaitForGlib(int milliseconds, const std::function<bool()>& done)
{
    if (QCoreApplication::instance()) {
        // The pump lives exactly as long as the wait, so GLib's sources are serviced while
        // WaitWhileDispatching runs Qt's events.
        GlibPump pump;
        return WaitWhileDispatching(milliseconds, done);
    }
    // No Qt event loop to run: GLib's own, with a wake-up every 10 ms to look at the clock.
    QDeadlineTimer deadline(milliseconds);
    // Iterating with TRUE blocks until some source fires; this 10 ms source always fires, so the
    // deadline is checked at most about 10 ms late.
    const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && !deadline.hasExpired())
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    // done is asked once more so a result that arrived in the last iteration counts, even when the
    // deadline passed at the same moment.
    return done();
}

} // namespace virlo
