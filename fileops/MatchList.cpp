// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatchList.h"

#include "TextCompare.h"

#include <algorithm>
#include <iterator>
#include <thread>

namespace virlo {

namespace {

// The list's order: without regard to case; paths that differ only in case keep a fixed order.
bool Before(const std::string& a, const std::string& b)
{
    const int c = CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

MatchList::MatchList() : shown_(std::make_shared<const std::vector<std::string>>()) {}

void MatchList::Clear()
{
    shown_ = std::make_shared<const std::vector<std::string>>();
    DropPending();
    searchEnded_ = false;
}

void MatchList::DropPending()
{
    // A merge still running finishes on its own; its result is never looked at.
    arrived_.clear();
    merging_ = {};
}

void MatchList::Add(std::vector<std::string> found, bool searchEnded)
{
    arrived_.insert(arrived_.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    searchEnded_ = searchEnded;
    MergeWhenDue();
}

bool MatchList::Ready() const
{
    return merging_.valid() && merging_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void MatchList::Show()
{
    shown_ = merging_.get();
    MergeWhenDue();
}

int MatchList::RowOf(const std::string& path) const
{
    const auto it = std::lower_bound(shown_->begin(), shown_->end(), path, Before);
    return it != shown_->end() && *it == path ? static_cast<int>(it - shown_->begin()) : -1;
}

void MatchList::MergeWhenDue()
{
    const auto now = std::chrono::steady_clock::now();
    const bool due = searchEnded_ || arrived_.size() * 4 >= shown_->size() || now - lastMerge_ >= kLongestDelay;
    if (merging_.valid() || arrived_.empty() || !due)
        return;
    lastMerge_ = now;
    // A promise rather than std::async, whose future would wait for the thread when dropped.
    std::promise<Snapshot> merged;
    merging_ = merged.get_future();
    std::thread([merged = std::move(merged), old = shown_, batch = std::move(arrived_)]() mutable {
        std::sort(batch.begin(), batch.end(), Before);
        auto paths = std::make_shared<std::vector<std::string>>();
        paths->reserve(old->size() + batch.size());
        std::merge(old->begin(), old->end(), std::make_move_iterator(batch.begin()),
                   std::make_move_iterator(batch.end()), std::back_inserter(*paths), Before);
        merged.set_value(std::move(paths));
    }).detach();
    arrived_.clear();
}

} // namespace virlo
