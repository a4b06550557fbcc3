// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryWatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace virlo {

namespace {

// Entries appearing, going, renamed, written to or changed in mode, owner or times, and the
// directory itself going. Reads and opens are not changes.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// A rename's two halves arrive together; a half whose partner never comes (the directory left
// the watched ones) is forgotten once this many wait.
constexpr size_t kMaxUnpairedMoves = 1024;

std::string Joined(const std::string& directory, const std::string& name)
{
    return directory == "/" ? "/" + name : directory + "/" + name;
}

} // namespace

DirectoryWatcher::DirectoryWatcher(std::function<void()> onChange, QObject* parent)
    : QObject(parent), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), onChange_(std::move(onChange))
{
    if (!fd_)
        return;
    notifier_ = new QSocketNotifier(fd_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        ReadEvents();
        if (!pending_.Empty() && onChange_)
            onChange_();
    });
}

DirectoryWatcher::~DirectoryWatcher()
{
    // The notifier must let go of the descriptor before it is closed.
    delete notifier_;
}

std::string DirectoryWatcher::Normalised(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

void DirectoryWatcher::WatchOnly(const std::vector<std::string>& paths)
{
    if (!fd_)
        return;
    std::set<std::string> wanted;
    for (const std::string& path : paths)
        wanted.insert(Normalised(path));
    std::vector<std::string> unwanted;
    for (const auto& [path, wd] : watchOf_)
        if (!wanted.contains(path))
            unwanted.push_back(path);
    for (const std::string& path : unwanted)
        Unwatch(path);
    for (const std::string& path : wanted) {
        if (watchOf_.contains(path))
            continue;
        const int wd = ::inotify_add_watch(fd_.get(), path.c_str(), kWatchMask);
        if (wd < 0)
            continue;
        watchOf_[path] = wd;
        pathsOf_[wd].insert(path);
    }
}

void DirectoryWatcher::Unwatch(const std::string& path)
{
    const auto it = watchOf_.find(path);
    if (it == watchOf_.end())
        return;
    const int wd = it->second;
    watchOf_.erase(it);
    std::set<std::string>& paths = pathsOf_[wd];
    paths.erase(path);
    if (paths.empty()) {
        pathsOf_.erase(wd);
        ::inotify_rm_watch(fd_.get(), wd);
    }
}

std::vector<std::string> DirectoryWatcher::Watched() const
{
    std::vector<std::string> paths;
    for (const auto& [path, wd] : watchOf_)
        paths.push_back(path);
    return paths;
}

DirectoryChanges DirectoryWatcher::TakeChanges()
{
    ReadEvents();
    return std::exchange(pending_, DirectoryChanges {});
}

void DirectoryWatcher::ReadEvents()
{
    if (!fd_)
        return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_.get(), buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return; // EAGAIN: the queue is empty
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len ? std::string(event->name) : std::string();
            Handle(event->wd, event->mask, event->cookie, name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void DirectoryWatcher::Handle(int wd, uint32_t mask, uint32_t cookie, const std::string& name)
{
    if (mask & IN_Q_OVERFLOW) {
        pending_.everything = true;
        return;
    }
    const auto it = pathsOf_.find(wd);
    if (it == pathsOf_.end())
        return; // a watch dropped while its events were still queued
    const std::set<std::string> paths = it->second;
    pending_.directories.insert(paths.begin(), paths.end());
    const std::string& directory = *paths.begin();
    if ((mask & IN_ISDIR) && (mask & IN_MOVED_FROM)) {
        if (movedFrom_.size() >= kMaxUnpairedMoves)
            movedFrom_.clear();
        movedFrom_[cookie] = Joined(directory, name);
    } else if ((mask & IN_ISDIR) && (mask & IN_MOVED_TO)) {
        if (auto from = movedFrom_.extract(cookie))
            pending_.renames.push_back({from.mapped(), Joined(directory, name)});
    }
    // The directory is gone (or its file system unmounted): the kernel dropped the watch. Should
    // a directory come back under the same path, WatchOnly watches it anew.
    if (mask & IN_IGNORED)
        Forget(wd);
}

void DirectoryWatcher::Forget(int wd)
{
    const auto it = pathsOf_.find(wd);
    if (it == pathsOf_.end())
        return;
    for (const std::string& path : it->second)
        watchOf_.erase(path);
    pathsOf_.erase(it);
}

} // namespace virlo
