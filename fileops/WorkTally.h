// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include "DirectoryHandle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// What an operation will go through, counted by a quick walk of the selection before the work
// starts, so that the progress dialog can show how much of it is done. Files are every entry but
// directories (links, devices and FIFOs count as files, with no bytes); bytes are the data a copy
// will write (a sparse file's data regions, not its holes).
//
// The walk reads the trees through their open directories, never follows a symbolic link and,
// for a delete or a move, never enters another file system mounted inside, as those operations
// leave such directories alone. A move counts what must be copied: an entry on the destination's
// own file system is renamed in one step (a file counts as one file without bytes, a directory as
// nothing). Counts are a guide for the progress bar, not a promise: a tree that changes meanwhile,
// or a rename that turns into a copy, makes the work differ a little from them.
class WorkTally {
public:
    enum class Purpose { Copy, Move, Delete };
    struct Totals {
        uint64_t files = 0;
        uint64_t bytes = 0;
    };
    // Told the totals so far every few hundred entries; returning false stops the walk.
    using Progress = std::function<bool(const Totals&)>;

    // `destinationDevice` is the device of the directory a move goes to (ignored otherwise).
    WorkTally(Purpose purpose, std::optional<dev_t> destinationDevice, Progress progress);

    // Counts the entry `path`: a file, or a directory with everything in it (the directory itself
    // counts as no file). False when the walk was stopped. Paths listed from one directory one
    // after the other share one open parent.
    bool Add(const std::string& path);
    // Adds every path in turn; false when the walk was stopped.
    bool AddAll(const std::vector<std::string>& paths);
    // Counts what is inside the open directory `directory` (not the directory itself).
    bool AddContentsOf(const DirectoryHandle& directory);

    const Totals& Result() const { return totals_; }

private:
    void CountFile(int dirFd, const std::string& name, const struct stat& st);
    bool Report();

    Purpose purpose_;
    std::optional<dev_t> destinationDevice_;
    Progress progress_;
    Totals totals_;
    DirectoryHandle parent_; // of the path counted last
    std::string parentPath_;
    uint64_t sinceReport_ = 0;
    bool stopped_ = false;
};

} // namespace virlo
