// SPDX-License-Identifier: GPL-3.0-or-later
#include "RefreshPacer.h"

#include <gtest/gtest.h>

using namespace virlo;

namespace {

// Plays a burst of changes, one every `gap` ms for `length` ms from `start`, through the pacer;
// every due refresh runs at once and takes `cost` ms. Changes made meanwhile by the other program
// reach the pacer when the refresh is over, as queued events do. Returns the refresh end times, in
// ms after `start`.
std::vector<uint32_t> Burst(RefreshPacer& pacer, uint32_t start, uint32_t length, uint32_t gap, uint32_t cost)
{
    std::vector<uint32_t> ends;
    uint32_t busyUntil = 0;
    bool queued = false;
    for (uint32_t t = 0; t <= length + 5000; ++t) {
        const uint32_t now = start + t;
        if (t < length && t % gap == 0)
            queued = true;
        if (t < busyUntil)
            continue;
        if (queued)
            pacer.Changed(now);
        queued = false;
        if (const auto due = pacer.DueAt(); due && static_cast<int32_t>(now - *due) >= 0) {
            pacer.Refreshed(now, now + cost);
            busyUntil = t + cost;
            ends.push_back(busyUntil);
        }
    }
    return ends;
}

} // namespace

TEST(RefreshPacer, OneChangeIsShownOnceItHasRested)
{
    RefreshPacer pacer;
    EXPECT_FALSE(pacer.DueAt());
    pacer.Changed(1000);
    EXPECT_EQ(pacer.DueAt(), 1100u);
    pacer.Changed(1050); // a second change soon after: the pair is shown together
    EXPECT_EQ(pacer.DueAt(), 1150u);
    pacer.Refreshed(1150, 1160);
    EXPECT_FALSE(pacer.DueAt());
    EXPECT_FALSE(pacer.Pending());
}

TEST(RefreshPacer, ChangesThatNeverRestAreShownWithinTheFirstWait)
{
    RefreshPacer pacer;
    for (uint32_t t = 5000; t < 5400; t += 20)
        pacer.Changed(t);
    EXPECT_EQ(pacer.DueAt(), 5000u + RefreshPacer::kFirstWait);
}

TEST(RefreshPacer, BurstsCoalesceIntoAFewRefreshesAndTheLastComesSoonAfterTheEnd)
{
    struct Case {
        uint32_t length, gap, cost;
    };
    // 20,000 files in one, two and ten seconds; refreshes of 50 to 400 ms.
    for (const Case c : {Case {1000, 1, 50}, Case {2000, 1, 150}, Case {10000, 1, 400}, Case {2000, 1, 400}}) {
        SCOPED_TRACE(testing::Message() << c.length << " ms burst, refreshes of " << c.cost << " ms");
        RefreshPacer pacer;
        const std::vector<uint32_t> ends = Burst(pacer, 0xFFFFF000u, c.length, c.gap, c.cost); // across the wrap
        ASSERT_FALSE(ends.empty());
        EXPECT_LE(ends.size(), 5u);
        EXPECT_LT(ends.back() - c.length, 1000u);
    }
}

TEST(RefreshPacer, AfterARestTheNextChangeIsQuickAgain)
{
    RefreshPacer pacer;
    Burst(pacer, 0, 3000, 1, 100);
    // A burst leaves the wait long; a single change after a rest is shown at once again, and so
    // is the first refresh of a new burst.
    pacer.Changed(10000);
    EXPECT_EQ(pacer.DueAt(), 10000u + RefreshPacer::kQuiet);
    pacer.Refreshed(10100, 10110);
    for (uint32_t t = 20000; t < 21000; t += 10)
        pacer.Changed(t);
    EXPECT_EQ(pacer.DueAt(), 20000u + RefreshPacer::kFirstWait);
}
