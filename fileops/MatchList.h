// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace virlo {

// The search dialog's list of matches, kept sorted without regard to case. Matches that arrive are
// merged into a new list on a thread of their own, so a list of a million paths never holds up the
// window: the shown list is replaced whole when a merge is done. While matches pour in, a long
// list takes them in batches of at least a quarter of its length, or after half a second.
class MatchList {
public:
    MatchList();

    const std::vector<std::string>& Paths() const { return *shown_; }
    // Empties the list and forgets whatever arrived or is being merged.
    void Clear();
    // Forgets whatever arrived or is being merged; the list stays as it is.
    void DropPending();
    // Takes matches in. `searchEnded`: no more will come, so what arrived is merged without delay.
    void Add(std::vector<std::string> found, bool searchEnded);
    // A merged list is ready to be shown.
    bool Ready() const;
    // Shows the merged list (only when Ready); starts merging what arrived meanwhile, when due.
    void Show();
    // Matches arrived that the shown list does not hold yet.
    bool Pending() const { return merging_.valid() || !arrived_.empty(); }
    // The position of `path` in Paths(), -1 when it is not there.
    int RowOf(const std::string& path) const;

private:
    using Snapshot = std::shared_ptr<const std::vector<std::string>>;
    static constexpr std::chrono::milliseconds kLongestDelay {500};

    void MergeWhenDue();

    Snapshot shown_;
    std::vector<std::string> arrived_;
    std::future<Snapshot> merging_;
    bool searchEnded_ = false;
    std::chrono::steady_clock::time_point lastMerge_;
};

} // namespace virlo
