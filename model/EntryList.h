// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileEntry.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace virlo {

// The entries of one directory and their names in one block of memory: the records side by side
// in the directory's order, then the names. The records stay where they are until the list is
// replaced or an entry is removed (removing one moves the records behind it). EntryListBuilder
// makes the list as a directory is read.
class EntryList {
public:
    using iterator = FileEntry*;
    using const_iterator = const FileEntry*;
    using reverse_iterator = std::reverse_iterator<FileEntry*>;
    using const_reverse_iterator = std::reverse_iterator<const FileEntry*>;

    EntryList() = default;
    EntryList(EntryList&& other) noexcept;
    EntryList& operator=(EntryList&& other) noexcept;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;
    ~EntryList();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    FileEntry* begin() { return records_; }
    FileEntry* end() { return records_ + count_; }
    const FileEntry* begin() const { return records_; }
    const FileEntry* end() const { return records_ + count_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    FileEntry& operator[](size_t i) { return records_[i]; }
    const FileEntry& operator[](size_t i) const { return records_[i]; }
    FileEntry& front() { return records_[0]; }
    FileEntry& back() { return records_[count_ - 1]; }
    const FileEntry& front() const { return records_[0]; }
    const FileEntry& back() const { return records_[count_ - 1]; }

    // Whether `entry` is one of this list's records.
    bool Holds(const FileEntry* entry) const;
    // Removes the records for which `remove` holds, the others keeping their order; returns how
    // many went. The records behind the first one removed move.
    template <typename Predicate>
    size_t RemoveIf(Predicate remove)
    {
        FileEntry* kept = begin();
        for (FileEntry* e = begin(); e != end(); ++e) {
            if (remove(static_cast<const FileEntry&>(*e)))
                continue;
            if (kept != e)
                *kept = std::move(*e);
            ++kept;
        }
        const size_t removed = static_cast<size_t>(end() - kept);
        for (FileEntry* e = kept; e != end(); ++e)
            e->~FileEntry();
        count_ -= removed;
        return removed;
    }
    void clear();

private:
    friend class EntryListBuilder;

    FileEntry* records_ = nullptr; // the block, which starts with the records
    size_t count_ = 0;
};

} // namespace virlo
