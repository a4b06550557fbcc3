// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileIdentity.h"
#include "UniqueFd.h"

#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>

namespace virlo {

// An open directory that copy, move and delete work in through its descriptor (openat, unlinkat,
// mkdirat, renameat), never by a path rebuilt from the top, so a directory exchanged for a link
// while they run cannot lead them elsewhere. It knows what it is (device, inode, mode, owner,
// times, whether it is the root of a mount) from the moment it was opened. The path is kept for
// messages and progress only. Copies share one descriptor, which closes with the last of them.
class DirectoryHandle {
public:
    // Not open (Error() is EBADF).
    DirectoryHandle() = default;

    // Opens the directory `path`. With `followLink` a symbolic link at the end of the path leads to
    // its directory (a destination the user reached through a link); without, a link fails with
    // ELOOP or ENOTDIR (what is read or removed). Links earlier in the path are always followed:
    // they are the user's own way to the place.
    static DirectoryHandle Open(const std::string& path, bool followLink);
    // Opens the directory that holds the entry `path` (links on the way followed) and sets `name`
    // to the entry's own name; trailing separators name the same entry. "/" has no parent here.
    static DirectoryHandle OpenParentOf(const std::string& path, std::string& name);
    // Opens the subdirectory `name` of this one; a link, or anything but a directory, fails.
    DirectoryHandle Child(const std::string& name) const;

    bool IsOpen() const { return fd_ != nullptr; }
    // The errno value of a failed open.
    int Error() const { return error_; }
    int Fd() const { return fd_ ? fd_->get() : -1; }
    const std::string& Path() const { return path_; }
    // The path of the entry `name` inside, for messages.
    std::string PathOf(const std::string& name) const;
    const struct stat& Status() const { return status_; }
    FileId Id() const { return FileId::Of(status_); }
    // Whether this directory belongs to another file system than `parent`, the directory it was
    // opened from: another device, or the root of a mount (a bind mount keeps the device).
    bool IsMountedInside(const DirectoryHandle& parent) const;
    // The identities of this directory and of every directory above it up to the root, across
    // mounts: whatever lies inside a source directory found here, that source holds this one.
    std::set<FileId> SelfAndAncestors() const;
    // The mount point of the file system that holds this directory (the nearest directory at or
    // above it that is the root of a mount), as a path; "/" at the top, and when it cannot tell.
    std::string MountPoint() const;
    // The path the kernel knows for this directory, whatever links led there; "" when it cannot
    // tell (or the directory is not open).
    std::string RealPath() const;

private:
    static DirectoryHandle Opened(int fd, std::string path);

    std::shared_ptr<const UniqueFd> fd_;
    int error_ = EBADF;
    std::string path_;
    struct stat status_ {};
    bool mountRoot_ = false;
};

} // namespace virlo
