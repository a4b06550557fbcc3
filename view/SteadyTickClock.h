// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TickClock.h"

#include <chrono>

namespace virlo {

// The real tick counter: milliseconds of the monotonic clock (on Linux the time since the system
// started), cut to 32 bits like the system's, so it wraps after about 49.7 days.
class SteadyTickClock : public TickClock {
public:
    uint32_t Now() const override
    {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

} // namespace virlo
