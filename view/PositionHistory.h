// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>

namespace virlo {

struct Camera;

// The camera positions the view occupied before its moves, most recent last. It keeps at most 100:
// the 101st save drops the oldest.
class PositionHistory {
public:
    struct Position {
        float x, y, z, heading;
    };
    static constexpr size_t kCapacity = 100;

    void Save(const Camera& camera);
    // The most recent position, removed from the history; nothing when it is empty.
    std::optional<Position> Pop();
    size_t Count() const { return positions_.size(); }
    bool IsEmpty() const { return positions_.empty(); }

private:
    std::deque<Position> positions_;
};

} // namespace virlo
