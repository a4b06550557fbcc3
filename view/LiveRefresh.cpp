// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveRefresh.h"

#include "DirectoryWatcher.h"
#include "LiveRefreshHost.h"

#include <QTimer>

namespace virlo {

// The timer is parented to this object, so it is deleted along with it. It is single-shot because
// Schedule arms it again for each new due time, and precise because the pacer's times are in
// milliseconds.
LiveRefresh::LiveRefresh(LiveRefreshHost& host, QObject* parent)
    : QObject(parent), host_(host), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &LiveRefresh::Due);
}

LiveRefresh::~LiveRefresh() = default;

// Turning the refresh off drops the watcher, which also makes Enabled false. The timer is stopped
// and the pacer reset, so turning it on again starts with no pending change.
void LiveRefresh::SetEnabled(bool on)
{
    if (on == Enabled())
        return;
    if (!on) {
        watcher_.reset();
        timer_->stop();
        pacer_ = RefreshPacer {};
        return;
    }
    watcher_ = std::make_unique<DirectoryWatcher>([this] { Changed(); });
    FollowChain();
}

void LiveRefresh::FollowChain()
{
    if (watcher_)
        watcher_->WatchOnly(host_.ShownDirectories());
}

void LiveRefresh::Changed()
{
    pacer_.Changed(clock_.Now());
    Schedule();
}

void LiveRefresh::Schedule()
{
    const std::optional<uint32_t> due = pacer_.DueAt();
    if (!due) {
        timer_->stop();
        return;
    }
    // The difference is taken in unsigned 32-bit arithmetic and then read as signed, so it stays
    // small and correct when the tick count wraps. A due time already past gives a negative value,
    // which is clamped to 0 so the timer fires as soon as possible.
    const int32_t left = static_cast<int32_t>(*due - clock_.Now());
    timer_->start(std::max(left, 0));
}

void LiveRefresh::Due()
{
    // A timeout can still arrive after the refresh was turned off or with nothing pending; it does
    // nothing then.
    if (!watcher_ || !pacer_.Pending())
        return;
    const uint32_t start = clock_.Now();
    if (static_cast<int32_t>(*pacer_.DueAt() - start) > 0) {
        Schedule(); // more changes came meanwhile and moved the time on
        return;
    }
    if (!host_.CanRefreshNow()) {
        // The changes are not taken while the host is busy; they keep gathering in the watcher and
        // are shown together on a later try.
        timer_->start(kRetry);
        return;
    }
    const DirectoryChanges changes = watcher_->TakeChanges();
    if (!changes.Empty()) {
        host_.ShowChanges(changes);
        ++refreshes_;
    }
    // The pacer learns both when the refresh began and when it ended, so it can base the next wait
    // on how long the refresh took.
    pacer_.Refreshed(start, clock_.Now());
    // Renames, cut chains and directories made anew under an old name are watched as they are now.
    FollowChain();
}

} // namespace virlo
