// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryHandle.h"

#include "PathFunctions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sysmacros.h>

namespace virlo {

namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

struct stat StatOf(const struct statx& x)
{
    struct stat st {};
    st.st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    st.st_ino = x.stx_ino;
    st.st_mode = x.stx_mode;
    st.st_nlink = x.stx_nlink;
    st.st_uid = x.stx_uid;
    st.st_gid = x.stx_gid;
    st.st_size = static_cast<off_t>(x.stx_size);
    st.st_blocks = static_cast<blkcnt_t>(x.stx_blocks);
    st.st_atim = {x.stx_atime.tv_sec, x.stx_atime.tv_nsec};
    st.st_mtim = {x.stx_mtime.tv_sec, x.stx_mtime.tv_nsec};
    st.st_ctim = {x.stx_ctime.tv_sec, x.stx_ctime.tv_nsec};
    return st;
}

} // namespace

DirectoryHandle DirectoryHandle::Open(const std::string& path, bool followLink)
{
    std::string clean = WithoutTrailingSeparators(path);
    const int fd = ::open(clean.c_str(), kDirectoryFlags | (followLink ? 0 : O_NOFOLLOW));
    return Opened(fd, std::move(clean));
}

DirectoryHandle DirectoryHandle::OpenParentOf(const std::string& path, std::string& name)
{
    const std::string clean = WithoutTrailingSeparators(path);
    name = FileNameOfPath(clean);
    if (name.empty() || clean == "/") {
        DirectoryHandle none;
        none.error_ = EINVAL;
        return none;
    }
    return Open(DirectoryPart(clean), /*followLink=*/true);
}

DirectoryHandle DirectoryHandle::Child(const std::string& name) const
{
    const int fd = ::openat(Fd(), name.c_str(), kDirectoryFlags | O_NOFOLLOW);
    return Opened(fd, PathOf(name));
}

DirectoryHandle DirectoryHandle::Opened(int fd, std::string path)
{
    DirectoryHandle handle;
    handle.path_ = std::move(path);
    if (fd < 0) {
        handle.error_ = errno;
        return handle;
    }
    UniqueFd owned(fd);
    struct statx x {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &x) != 0) {
        handle.error_ = errno;
        return handle;
    }
    handle.status_ = StatOf(x);
    handle.mountRoot_ = (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (x.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    handle.fd_ = std::make_shared<const UniqueFd>(std::move(owned));
    handle.error_ = 0;
    return handle;
}

std::string DirectoryHandle::PathOf(const std::string& name) const
{
    return EnsureTrailingSeparator(path_) + name;
}

bool DirectoryHandle::IsMountedInside(const DirectoryHandle& parent) const
{
    return mountRoot_ || status_.st_dev != parent.status_.st_dev;
}

std::set<FileId> DirectoryHandle::SelfAndAncestors() const
{
    std::set<FileId> ids;
    if (!IsOpen())
        return ids;
    ids.insert(Id());
    // O_PATH: climbing needs no read permission on the directories above.
    UniqueFd current(::openat(Fd(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (current) {
        UniqueFd up(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (!up || ::fstat(up.get(), &st) != 0 || !ids.insert(FileId::Of(st)).second)
            break; // the root is its own parent
        current = std::move(up);
    }
    return ids;
}

} // namespace virlo
