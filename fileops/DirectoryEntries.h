// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace virlo {

// One entry of a directory as copy, move and delete need it: its name and its type, from the
// listing itself where the file system says (no stat per entry).
struct DirectoryEntry {
    std::string name;
    mode_t type = 0; // S_IFDIR, S_IFREG, S_IFLNK, ...; a symbolic link is never a directory

    bool IsDirectory() const { return S_ISDIR(type); }
};

// Every entry of the directory open as `dirFd` but "." and "..", in the file system's own order,
// read completely before returning so that the caller may change the directory while it works
// through the list. `dirFd` stays open for work relative to it. Nothing when it cannot be read.
std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(int dirFd);

} // namespace virlo
