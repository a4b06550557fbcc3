// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryListing.h"
#include "EntryList.h"
#include "FileEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace virlo {

// One opened directory of the chain: all of its entries, sorted (files first, then directories by
// name), and ten counters over them.
class DirectoryNode {
public:
    EntryList entries;
    std::string path;
    int entryCount = 0;
    int subdirCount = 0;
    uint64_t normalBytes = 0;
    uint64_t subdirFileBytes = 0;
    int systemFileCount = 0;
    uint64_t systemFileBytes = 0;
    int hiddenFileCount = 0;
    uint64_t hiddenFileBytes = 0;
    int hiddenSubdirCount = 0;
    int systemSubdirCount = 0;

    // Reads the directory at `path` afresh: every entry, each subdirectory's summary (on several
    // threads for large directories; the node is complete when Read returns), the counters, and
    // the sort by `fileSortOrder`. A directory that cannot be listed gives no entries and zero
    // counters, silently.
    void Read(const std::string& path, int fileSortOrder, DotEntries dots);

    // The files of the directory as its information dialog counts them: neither subdirectories,
    // system nor hidden files, nor the "." and ".." entries the node holds (the root holds none).
    int PlainFileCount() const;

    // Adds `entry` to the counters (+1) or takes it out of them (-1), as a fresh Read counts it.
    void Count(const FileEntry& entry, int sign);
    // Removes the entries for which `remove` holds and takes them out of the counters; returns how
    // many went. The entries behind the first one removed move (pointers to them go stale).
    template <typename Predicate>
    size_t RemoveEntries(Predicate remove)
    {
        return entries.RemoveIf([&](const FileEntry& e) {
            const bool goes = remove(e);
            if (goes)
                Count(e, -1);
            return goes;
        });
    }

private:
    void ResetCounters();
};

} // namespace virlo
