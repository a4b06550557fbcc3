// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceRemovals.h"

#include "TransferReport.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace virlo {

namespace {

// A batch this large is flushed before more is copied: it bounds how much is copied twice after a
// crash and how many directories stay open, while a flush per batch costs little next to writing it.
constexpr size_t kBatchFiles = 2000;
constexpr off_t kBatchBytes = off_t(512) << 20;

} // namespace

void SourceRemovals::AddFile(const DirectoryHandle& dir, const std::string& name, const FileVersion& copied,
                             const DirectoryHandle& target)
{
    pending_.push_back({dir, name, copied, false});
    targets_.try_emplace(target.Status().st_dev, target);
    ++pendingFiles_;
    pendingBytes_ += copied.size;
    if (pendingFiles_ >= kBatchFiles || pendingBytes_ >= kBatchBytes)
        Flush();
}

void SourceRemovals::AddDirectory(const DirectoryHandle& parent, const std::string& name)
{
    const Removal removal{parent, name, {}, true};
    if (pending_.empty())
        Remove(removal);
    else
        pending_.push_back(removal);
}

void SourceRemovals::Flush()
{
    if (pending_.empty())
        return;
    if (const int error = SyncTargets()) {
        // Not known to be on the disk: every source stays.
        for (const Removal& removal : pending_)
            if (!removal.directory)
                report_.Add(removal.dir.PathOf(removal.name), LeftOutReason::SourceNotRemoved, error);
    } else {
        for (const Removal& removal : pending_)
            Remove(removal);
    }
    pending_.clear();
    targets_.clear();
    pendingFiles_ = 0;
    pendingBytes_ = 0;
}

int SourceRemovals::SyncTargets()
{
    for (const auto& [device, directory] : targets_)
        if (::syncfs(directory.Fd()) != 0)
            return errno;
    return 0;
}

void SourceRemovals::Remove(const Removal& removal)
{
    const char* name = removal.name.c_str();
    if (removal.directory) {
        ::unlinkat(removal.dir.Fd(), name, AT_REMOVEDIR); // fails, and the directory stays, when anything was kept
        return;
    }
    struct stat now {};
    if (::fstatat(removal.dir.Fd(), name, &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) // gone already: the copy is all there is, and it stays
            report_.Add(removal.dir.PathOf(removal.name), LeftOutReason::SourceNotRemoved, errno);
        return;
    }
    if (!removal.copied.IsVersionOf(now)) {
        report_.Add(removal.dir.PathOf(removal.name), LeftOutReason::ChangedWhileMoved);
        return;
    }
    if (::unlinkat(removal.dir.Fd(), name, 0) != 0 && errno != ENOENT)
        report_.Add(removal.dir.PathOf(removal.name), LeftOutReason::SourceNotRemoved, errno);
}

} // namespace virlo
