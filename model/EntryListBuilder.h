// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryNames.h"
#include "EntryList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace virlo {

// Makes the EntryList of a directory as it is read: the records stand in the list's block from the
// start, in the order of the names, get their facts there (on several threads if need be) and are
// put in their final order there, so no record is copied from one place to another but once.
class EntryListBuilder {
public:
    // One record for each name, its facts not read yet (not found).
    explicit EntryListBuilder(DirectoryNames names);
    // Reads the facts of record i from the file system. A record whose entry went since the names
    // were read stays not found and is left out of the list. Safe on several threads for different
    // records.
    void ReadFacts(size_t i);
    std::span<FileEntry> Records() { return {list_.records_, list_.count_}; }
    // The list of the found records in `order` (positions in Records(), each once).
    EntryList Build(const std::vector<uint32_t>& order);

private:
    DirectoryNames names_;
    EntryList list_;
};

} // namespace virlo
