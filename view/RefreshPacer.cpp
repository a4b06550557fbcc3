// SPDX-License-Identifier: GPL-3.0-or-later
#include "RefreshPacer.h"

#include <algorithm>

namespace virlo {

namespace {

// Which of two tick times comes later, across the counter's wrap (the two lie within 24 days).
uint32_t Later(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) >= 0 ? a : b;
}

uint32_t Earlier(uint32_t a, uint32_t b)
{
    return Later(a, b) == a ? b : a;
}

} // namespace

void RefreshPacer::Changed(uint32_t now)
{
    if (!pending_) {
        pending_ = true;
        firstChange_ = now;
        if (!everRefreshed_ || now - lastRefreshEnd_ >= kRest)
            wait_ = kFirstWait;
    }
    lastChange_ = now;
}

std::optional<uint32_t> RefreshPacer::DueAt() const
{
    if (!pending_)
        return std::nullopt;
    const uint32_t quiet = lastChange_ + kQuiet;
    uint32_t forced = firstChange_ + wait_;
    if (everRefreshed_)
        forced = Later(forced, lastRefreshEnd_ + kCostFactor * lastDuration_);
    return Earlier(quiet, forced);
}

void RefreshPacer::Refreshed(uint32_t start, uint32_t end)
{
    // Changes still coming when the refresh started: the burst goes on, wait longer next time.
    if (pending_ && start - lastChange_ < kQuiet)
        wait_ = std::min<uint32_t>(wait_ * kGrowth, 60 * 60 * 1000);
    pending_ = false;
    everRefreshed_ = true;
    lastRefreshEnd_ = end;
    lastDuration_ = end - start;
}

} // namespace virlo
