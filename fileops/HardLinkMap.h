// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileIdentity.h"

#include <map>
#include <string>
#include <sys/stat.h>

namespace virlo {

class DirectoryHandle;

// The files with several names inside one copied or moved tree. The first name met is copied;
// every later name of the same file becomes another link to that copy, so the copy shares its
// inodes as the source does and takes no more room.
class HardLinkMap {
public:
    // Links `name` in `dir` to the copy already made of `source`. Returns 0 when linked; ENOENT
    // when no copy of it is known (also when `source` is another version than the one copied, as a
    // file that took over the inode number of a moved one would be), another errno value when the
    // link could not be made. A link that reaches anything but that copy (its path was changed
    // meanwhile) is taken back (EAGAIN). In every case but 0 the caller copies the file itself.
    // Asked for every file: the other names of a moved file may be gone by now, so its link count
    // no longer tells.
    int LinkToCopy(const struct stat& source, const DirectoryHandle& dir, const std::string& name) const;
    // Remembers that `source`, a file with more than one name, was copied to `name` in `dir` as
    // the file `copy`.
    void Remember(const struct stat& source, const DirectoryHandle& dir, const std::string& name, FileId copy);

private:
    struct Copy {
        FileVersion source;
        std::string path;
        FileId id;
    };
    std::map<FileId, Copy> copies_;
};

} // namespace virlo
