// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TickClock.h"

#include <QElapsedTimer>

namespace virlo {

// The real tick counter: milliseconds of a monotonic clock, cut to 32 bits like the system's.
class SteadyTickClock : public TickClock {
public:
    SteadyTickClock() { timer_.start(); }
    uint32_t Now() const override { return static_cast<uint32_t>(timer_.msecsSinceReference()); }

private:
    QElapsedTimer timer_;
};

} // namespace virlo
