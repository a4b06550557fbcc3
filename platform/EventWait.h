// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace virlo {

// Waits `milliseconds` while the event loop keeps dispatching (repaints, timers, queued notices),
// or until `done` returns true when given. Returns whether `done` became true.
bool WaitWhileDispatching(int milliseconds, const std::function<bool()>& done = {});

} // namespace virlo
