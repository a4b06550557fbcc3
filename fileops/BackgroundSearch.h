// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SearchFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace virlo {

// One SearchFiles run on a thread of its own, so the window that started it stays responsive. The
// owner collects the matches as they come (TakeMatches) and may stop the search at any time: from
// the moment Stop returns no further match is delivered. A stopped search is left to finish its
// current system call on its own (a hung network mount cannot hold up the window); it owns
// everything it still touches.
class BackgroundSearch {
public:
    // Starts searching `directory` at once.
    BackgroundSearch(std::string directory, SearchOptions options);
    // Stops the search.
    ~BackgroundSearch();
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    void Stop();
    // False once the search has ended, by itself or by Stop.
    bool IsRunning() const;
    // The matches found since the last call, in the order found.
    std::vector<std::string> TakeMatches();
    // The directory being searched (the last one entered).
    std::string Directory() const;
    // Waits until the search has ended by itself (tests and measurements).
    void Wait() const;

private:
    class Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace virlo
