// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace virlo {

// Delegates to the move assignment; the members' defaults (null block, count 0) leave its clear()
// nothing to free.
EntryList::EntryList(EntryList&& other) noexcept
{
    *this = std::move(other);
}

EntryList& EntryList::operator=(EntryList&& other) noexcept
{
    if (this != &other) {
        // This list's records and block go first; exchange then leaves `other` empty, so its
        // destructor frees nothing twice.
        clear();
        records_ = std::exchange(other.records_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

EntryList::~EntryList()
{
    clear();
}

void EntryList::clear()
{
    for (FileEntry& e : *this)
        e.~FileEntry();
    if (records_)
        ::operator delete(records_, std::align_val_t(alignof(FileEntry)));
    records_ = nullptr;
    count_ = 0;
}

bool EntryList::Holds(const FileEntry* entry) const
{
    // std::less and std::greater_equal order any pointers, even ones outside the block. An empty
    // list has begin() == end(), so it holds nothing.
    return std::greater_equal<const FileEntry*>()(entry, begin()) && std::less<const FileEntry*>()(entry, end());
}

} // namespace virlo
