// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace virlo {

// The system's millisecond tick counter; it wraps after about 49.7 days. Tests drive their own.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual uint32_t Now() const = 0;
};

} // namespace virlo
