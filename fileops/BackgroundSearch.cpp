// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundSearch.h"

#include "SearchList.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace virlo {

// What the owner and the search thread share; the thread holds it as long as it runs.
class BackgroundSearch::Shared : public SearchList {
public:
    // The stopped check and the append happen under the same lock that Stop uses to clear, so no
    // match can slip into found_ once Stop has returned.
    void Add(std::string path) override
    {
        const std::lock_guard lock(mutex_);
        if (!stopped_)
            found_.push_back(std::move(path));
    }
    void Entering(const std::string& directory) override
    {
        const std::lock_guard lock(mutex_);
        directory_ = directory;
    }
    // This reads only the atomic flag, without the mutex, so the search can poll it cheaply
    // between entries.
    bool Stopped() const override { return stopped_; }

    // Setting the flag and discarding what was collected happen under one lock, so a TakeMatches
    // after Stop returns nothing.
    void Stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        found_.clear();
    }
    // Called by the search thread as its last step. notify_all wakes any Wait.
    void Finish()
    {
        const std::lock_guard lock(mutex_);
        running_ = false;
        finished_.notify_all();
    }
    bool IsRunning() const
    {
        const std::lock_guard lock(mutex_);
        // After Stop this reports false at once, even though the thread may still be finishing a
        // system call.
        return running_ && !stopped_;
    }
    std::vector<std::string> Take()
    {
        const std::lock_guard lock(mutex_);
        // The collected matches are handed over and an empty vector is left in their place, so
        // each match is delivered once.
        return std::exchange(found_, {});
    }
    std::string Directory() const
    {
        const std::lock_guard lock(mutex_);
        return directory_;
    }
    void Wait() const
    {
        std::unique_lock lock(mutex_);
        // This waits only on running_, not on stopped_, so after Stop it still blocks until the
        // thread actually returns.
        finished_.wait(lock, [this] { return !running_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    // Atomic because Stopped reads it without taking mutex_.
    std::atomic<bool> stopped_ = false;
    bool running_ = true;
    std::vector<std::string> found_;
    std::string directory_;
};

BackgroundSearch::BackgroundSearch(std::string directory, SearchOptions options)
    : shared_(std::make_shared<Shared>())
{
    // The thread captures its own copy of the shared_ptr, so Shared stays alive until the thread
    // returns even if the BackgroundSearch is destroyed first. The thread is detached and never
    // joined.
    std::thread([shared = shared_, directory = std::move(directory), options = std::move(options)] {
        // A fresh counter of 0 is passed by reference to SearchFiles.
        int counter = 0;
        SearchFiles(directory, options, counter, *shared);
        shared->Finish();
    }).detach();
}

// The destructor stops the search but does not wait for the thread.
BackgroundSearch::~BackgroundSearch()
{
    Stop();
}

void BackgroundSearch::Stop()
{
    shared_->Stop();
}

bool BackgroundSearch::IsRunning() const
{
    return shared_->IsRunning();
}

std::vector<std::string> BackgroundSearch::TakeMatches()
{
    return shared_->Take();
}

std::string BackgroundSearch::Directory() const
{
    return shared_->Directory();
}

void BackgroundSearch::Wait() const
{
    shared_->Wait();
}

} // namespace virlo
