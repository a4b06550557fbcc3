// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryHandle.h"

#include "PathFunctions.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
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

// The status of the open `fd` and whether it is the root of a mount (a bind mount keeps the
// device, so only the kernel's flag tells); false (errno set) when it cannot be read.
bool StatusOf(int fd, struct stat& st, bool& mountRoot)
{
    struct statx x {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &x) != 0)
        return false;
    st = StatOf(x);
    mountRoot = (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (x.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return true;
}

// Climbs from the open directory `fd` to its parent, and on, while `mayClimb(current, parent)`
// allows; the directory reached (O_PATH: climbing needs no read permission on those above), or
// none when `fd` cannot be reopened.
UniqueFd Climb(int fd, const std::function<bool(int current, int parent)>& mayClimb)
{
    UniqueFd current(::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (current) {
        UniqueFd up(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!up || !mayClimb(current.get(), up.get()))
            break;
        current = std::move(up);
    }
    return current;
}

// The path the kernel knows for an open descriptor: the real one, whatever links led there.
std::string RealPathOf(int fd)
{
    char target[PATH_MAX + 1] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, PATH_MAX);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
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
    if (!StatusOf(fd, handle.status_, handle.mountRoot_)) {
        handle.error_ = errno;
        return handle;
    }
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
    Climb(Fd(), [&](int, int parent) {
        struct stat st {};
        return ::fstat(parent, &st) == 0 && ids.insert(FileId::Of(st)).second; // the root is its own parent
    });
    return ids;
}

std::string DirectoryHandle::MountPoint() const
{
    const UniqueFd top = Climb(Fd(), [](int current, int parent) {
        struct stat here {}, above {};
        bool hereIsMountRoot = false, aboveIsMountRoot = false;
        return StatusOf(current, here, hereIsMountRoot) && StatusOf(parent, above, aboveIsMountRoot) && !hereIsMountRoot
               && here.st_dev == above.st_dev && here.st_ino != above.st_ino; // the root is its own parent
    });
    const std::string path = top ? RealPathOf(top.get()) : std::string();
    return path.empty() ? "/" : path;
}

std::string DirectoryHandle::RealPath() const
{
    return IsOpen() ? RealPathOf(Fd()) : std::string();
}

} // namespace virlo
