// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionHistory.h"

#include "Camera.h"

namespace virlo {

void PositionHistory::Save(const Camera& c)
{
    positions_.push_back({c.x, c.y, c.z, c.heading});
    // The size is checked after the push, so the 101st entry briefly makes 101 before the oldest
    // is dropped from the front.
    if (positions_.size() > kCapacity)
        positions_.pop_front();
}

std::optional<PositionHistory::Position> PositionHistory::Pop()
{
    if (positions_.empty())
        return std::nullopt;
    // The element is copied out before pop_back destroys it.
    const Position p = positions_.back();
    positions_.pop_back();
    return p;
}

} // namespace virlo
