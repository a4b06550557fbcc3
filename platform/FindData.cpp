// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindData.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace virlo {

// A directory gets only Directory of the type bits, and a device, FIFO or socket gets System. A
// symbolic link gets neither and is never ReadOnly, whatever its mode says. For example, a FIFO
// named ".pipe" with mode 0444 yields System|Hidden|ReadOnly, 0x7.
uint32_t AttributesOf(uint32_t mode, std::string_view name, uint64_t statxAttributes)
{
    uint32_t a = 0;
    if (S_ISDIR(mode))
        a |= Attribute::Directory;
    else if (!S_ISREG(mode) && !S_ISLNK(mode))
        a |= Attribute::System;
    if (!name.empty() && name[0] == '.' && !IsDotOrDotDot(name))
        a |= Attribute::Hidden;
    if (!(mode & S_IWUSR) && !S_ISLNK(mode))
        a |= Attribute::ReadOnly;
    if (statxAttributes & STATX_ATTR_COMPRESSED)
        a |= Attribute::Compressed;
    return a;
}

bool StatEntry(int dirFd, const char* name, FindData& data)
{
    struct statx sx {};
    // AT_SYMLINK_NOFOLLOW makes a link describe itself. AT_NO_AUTOMOUNT keeps this look from
    // mounting an automount point.
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    data.attributes = AttributesOf(sx.stx_mode, name, sx.stx_attributes);
    data.size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
    data.lastWriteTime = sx.stx_mtime.tv_sec;
    data.lastAccessTime = sx.stx_atime.tv_sec;
    // A file system that keeps no birth time leaves STATX_BTIME out of stx_mask, so creationTime
    // becomes kNoFileTime.
    data.creationTime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : kNoFileTime;
    return true;
}

} // namespace virlo
