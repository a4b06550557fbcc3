// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <sys/stat.h>

namespace virlo {

// Which file or directory an entry is, whatever names lead to it: its device and inode. Names and
// paths can be exchanged under a running operation; these cannot.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;

    static FileId Of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
    auto operator<=>(const FileId&) const = default;
};

// A file as it was when its data were read: the same file (identity) with the same size and
// modification time. A moved file's source is removed only while it still is this version, so a
// file saved again during the move, or put in its place, is never lost.
struct FileVersion {
    FileId id;
    off_t size = 0;
    struct timespec modified {};

    static FileVersion Of(const struct stat& st) { return {FileId::Of(st), st.st_size, st.st_mtim}; }
    bool IsVersionOf(const struct stat& st) const
    {
        return id == FileId::Of(st) && size == st.st_size && modified.tv_sec == st.st_mtim.tv_sec
               && modified.tv_nsec == st.st_mtim.tv_nsec;
    }
};

} // namespace virlo
