// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RefreshPacer.h"
#include "SteadyTickClock.h"

#include <QObject>
#include <memory>

class QTimer;

namespace virlo {

class DirectoryWatcher;
class LiveRefreshHost;

// Shows what other programs change in the directories on show, while the option LIVEREFRESH is
// on: it watches the host's directories, waits as RefreshPacer says, and has the host show the
// changes once nothing holds on to the scene (otherwise it looks again every kRetry ms). Off, no
// directory is watched and nothing ever happens.
class LiveRefresh : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetry = 50;

    explicit LiveRefresh(LiveRefreshHost& host, QObject* parent = nullptr);
    ~LiveRefresh() override;

    // Starts or stops watching; on, the host's directories are watched at once.
    void SetEnabled(bool on);
    bool Enabled() const { return watcher_ != nullptr; }
    // Watches exactly the host's directories on show from now on (after the chain changed).
    void FollowChain();
    // How many times changes were shown so far.
    int RefreshCount() const { return refreshes_; }

private:
    void Changed();
    void Schedule();
    void Due();

    LiveRefreshHost& host_;
    std::unique_ptr<DirectoryWatcher> watcher_;
    RefreshPacer pacer_;
    SteadyTickClock clock_;
    QTimer* timer_;
    int refreshes_ = 0;
};

} // namespace virlo
