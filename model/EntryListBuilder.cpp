// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryListBuilder.h"

#include <cstring>
#include <new>

namespace virlo {

EntryListBuilder::EntryListBuilder(DirectoryNames names) : names_(std::move(names))
{
    const size_t count = names_.Count();
    if (count == 0)
        return;
    const size_t recordBytes = count * sizeof(FileEntry);
    const size_t nameBytes = names_.Bytes().size() - count; // without the zero bytes
    void* block = ::operator new(recordBytes + nameBytes, std::align_val_t(alignof(FileEntry)));
    list_.records_ = static_cast<FileEntry*>(block);
    list_.count_ = count;
    char* to = static_cast<char*>(block) + recordBytes;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view name = names_.Name(i).substr(0, 255);
        std::memcpy(to, name.data(), name.size());
        FileEntry* record = new (list_.records_ + i) FileEntry();
        record->name_ = to;
        record->nameLength_ = static_cast<uint8_t>(name.size());
        to += name.size();
    }
}

void EntryListBuilder::ReadFacts(size_t i)
{
    FindData data;
    if (names_.Stat(i, data))
        list_.records_[i].TakeFacts(data, names_.Name(i));
}

EntryList EntryListBuilder::Build(const std::vector<uint32_t>& order)
{
    FileEntry* records = list_.records_;
    // Where each place of the list takes its record from: the found records in `order`, then the
    // ones that went, which are dropped.
    std::vector<uint32_t> from;
    from.reserve(list_.count_);
    for (uint32_t i : order)
        if (records[i].found)
            from.push_back(i);
    const size_t kept = from.size();
    for (uint32_t i = 0; i < list_.count_; ++i)
        if (!records[i].found)
            from.push_back(i);
    // Every record moves once, along the cycles of the permutation; a place whose record is in
    // place is marked by from[k] == k.
    for (size_t start = 0; start < from.size(); ++start) {
        if (from[start] == start)
            continue;
        FileEntry held = std::move(records[start]);
        size_t k = start;
        while (from[k] != start) {
            const size_t next = from[k];
            if (from[next] != start)
                __builtin_prefetch(&records[from[next]]);
            records[k] = std::move(records[next]);
            from[k] = static_cast<uint32_t>(k);
            k = next;
        }
        records[k] = std::move(held);
        from[k] = static_cast<uint32_t>(k);
    }
    for (size_t i = kept; i < list_.count_; ++i)
        records[i].~FileEntry();
    list_.count_ = kept;
    return std::move(list_);
}

} // namespace virlo
