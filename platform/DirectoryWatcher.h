// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryChanges.h"
#include "UniqueFd.h"

#include <QObject>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class QSocketNotifier;

namespace virlo {

// Watches a few directories for changes made by anyone (inotify): entries created, removed,
// renamed, written or changed in their attributes, and the directory itself going or changing.
// Changes pile up until taken, so a burst of thousands of events costs one callback per read
// of the kernel's queue and one entry per directory, never one per file.
//
// Paths are kept as given, without a trailing "/" (except "/" itself). A path that cannot be
// watched (gone, unreadable, the user's watch limit reached) is simply not watched.
class DirectoryWatcher : public QObject {
    Q_OBJECT
public:
    // `onChange` runs on the thread's event loop after new changes were read (possibly several
    // times before TakeChanges). Without inotify (no descriptors left) nothing is ever reported.
    explicit DirectoryWatcher(std::function<void()> onChange, QObject* parent = nullptr);
    ~DirectoryWatcher() override;

    // From now on watches exactly `paths`: new ones are added, the others dropped. Cheap when
    // nothing changed. A directory that was removed and made again under the same path is
    // watched anew.
    void WatchOnly(const std::vector<std::string>& paths);
    // The paths watched right now.
    std::vector<std::string> Watched() const;

    // The changes since the last call, reading whatever the kernel has queued first. Renames
    // are those of directories within or between watched directories; `everything` is set when
    // the kernel's queue overflowed.
    DirectoryChanges TakeChanges();

    // Normal form of a watched path: no trailing "/" except for "/" itself.
    static std::string Normalised(std::string path);

private:
    void ReadEvents();
    void Handle(int wd, uint32_t mask, uint32_t cookie, const std::string& name);
    void Forget(int wd);
    void Unwatch(const std::string& path);

    UniqueFd fd_;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> onChange_;
    // The kernel watches inodes: two paths of one directory (a bind mount) share a descriptor.
    std::map<int, std::set<std::string>> pathsOf_; // watch descriptor -> its paths
    std::map<std::string, int> watchOf_;           // path -> watch descriptor
    std::map<uint32_t, std::string> movedFrom_; // rename cookie -> old full path of a directory
    DirectoryChanges pending_;
};

} // namespace virlo
