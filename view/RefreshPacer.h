// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace virlo {

// When to show changes that other programs make on disk: soon after a single change, seldom
// during a burst. A refresh is due once changes have stopped for kQuiet, or kFirstWait after the
// first change waiting, whichever comes first. While a burst goes on, every refresh it forces
// multiplies the wait for the next one by kGrowth and spaces refreshes at least kCostFactor times
// the last one's duration apart, so a copy of 20,000 files by another program costs a handful of
// refreshes, never one per file, and leaves the window responsive. The wait starts small again
// once changes have rested for kRest. Times are milliseconds of a wrapping 32-bit tick counter.
class RefreshPacer {
public:
    static constexpr uint32_t kQuiet = 100;
    static constexpr uint32_t kFirstWait = 300;
    static constexpr uint32_t kGrowth = 3;
    static constexpr uint32_t kCostFactor = 4;
    static constexpr uint32_t kRest = 2000;

    // A change arrived at `now`.
    void Changed(uint32_t now);
    // When the next refresh is due; none while no change waits.
    std::optional<uint32_t> DueAt() const;
    // A refresh took the changes waiting at `start` and finished at `end`.
    void Refreshed(uint32_t start, uint32_t end);
    // Whether changes wait for a refresh.
    bool Pending() const { return pending_; }

private:
    bool pending_ = false;
    bool everRefreshed_ = false;
    uint32_t firstChange_ = 0;
    uint32_t lastChange_ = 0;
    uint32_t lastRefreshEnd_ = 0;
    uint32_t lastDuration_ = 0;
    uint32_t wait_ = kFirstWait;
};

} // namespace virlo
