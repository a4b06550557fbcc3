// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryEntries.h"

#include "DirectoryListing.h"
#include "FindData.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace virlo {

namespace {

// The type comes from the listing when the file system fills d_type. Otherwise it is read relative
// to `dirFd` without following links, so a link reports S_IFLNK and never its target's type. An
// entry that cannot be read counts as a plain file and is not descended into.
mode_t TypeOf(const dirent* e, int dirFd)
{
    if (e->d_type != DT_UNKNOWN)
        return DTTOIF(e->d_type);
    struct stat st {};
    return ::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? (st.st_mode & S_IFMT) : S_IFREG;
}

} // namespace

std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(int dirFd)
{
    // The stream takes a duplicate, so `dirFd` outlives it.
    const int fd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // On success the stream owns `fd`. On failure it does not, so `fd` is closed by hand below.
    UniqueDir dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<DirectoryEntry> entries;
    while (const dirent* e = ::readdir(dir.get())) {
        if (IsDotOrDotDot(e->d_name))
            continue;
        // fstatat uses `dirFd`, not the duplicate that the stream is reading through.
        entries.push_back({e->d_name, TypeOf(e, dirFd)});
    }
    return entries;
}

} // namespace virlo
