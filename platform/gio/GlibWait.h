// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace virlo {

// Waits up to `milliseconds` until `done` returns true, dispatching Qt's and GLib's events
// meanwhile, so GIO's asynchronous calls finish and the window keeps painting. Qt usually runs
// GLib's main loop itself; where it does not (QT_NO_GLIB, no application object) GLib's default
// context is iterated here. Returns whether `done` became true.
bool WaitForGlib(int milliseconds, const std::function<bool()>& done);

// While one exists, GLib's default context is iterated from Qt's event loop when Qt does not run
// GLib's loop itself, so asynchronous GIO results arrive while a dialog is open.
class GlibPump {
public:
    GlibPump();
    ~GlibPump();
    GlibPump(const GlibPump&) = delete;
    GlibPump& operator=(const GlibPump&) = delete;

    // Whether Qt's event loop already dispatches GLib's default context.
    static bool QtRunsGlib();

private:
    std::unique_ptr<QTimer> timer_; // none while Qt runs GLib's loop
};

} // namespace virlo
