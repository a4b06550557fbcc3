// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryOrder.h"

#include "FileEntry.h"
#include "PathFunctions.h"
#include "TextCompare.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace virlo {

namespace {

template <typename T>
int ThreeWay(T a, T b)
{
    return a < b ? -1 : (a == b ? 0 : 1);
}

// The key of order 1: the extension followed directly by the base name.
std::string ExtensionKey(std::string_view name)
{
    return Extension(name) + BaseName(name);
}

// The sort keys of many texts (made by AppendSortKey) in one buffer, key i running from start i to
// start i + 1. Keys compare as plain bytes, so long names that start alike compare at memcmp's
// speed.
class SortKeys {
public:
    SortKeys(size_t count, size_t expectedBytes)
    {
        starts_.reserve(count + 1);
        starts_.push_back(0);
        bytes_.reserve(expectedBytes);
    }
    void Add(std::string_view text)
    {
        AppendSortKey(text, bytes_);
        starts_.push_back(static_cast<uint32_t>(bytes_.size()));
    }
    std::string_view operator[](size_t i) const
    {
        return std::string_view(bytes_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }
    // The eight bytes of key i from `from` on, as a big-endian number padded with zeros (keys
    // hold no zero byte, so a shorter key that starts a longer one still comes first).
    uint64_t Prefix(size_t i, size_t from) const
    {
        const std::string_view key = (*this)[i];
        uint64_t value = 0;
        for (size_t k = from; k < from + 8; ++k)
            value = (value << 8) | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
        return value;
    }

private:
    std::string bytes_;
    std::vector<uint32_t> starts_;
};

// What the sort moves about: the first sixteen bytes of the leading key (or the number of the
// date and size orders and the first eight bytes of the name key) and the entry's position.
struct SortItem {
    uint64_t first, second;
    uint32_t index;
};

} // namespace

int CompareFiles(const FileEntry& a, const FileEntry& b, int order)
{
    switch (order) {
    case kSortByExtension: return CompareNoCase(ExtensionKey(a.Name()), ExtensionKey(b.Name()));
    case kSortByDate: return ThreeWay(a.LastWriteTime(), b.LastWriteTime());
    case kSortBySize: return ThreeWay(a.Size(), b.Size());
    default: return CompareNoCase(a.Name(), b.Name());
    }
}

int CompareEntries(const FileEntry& a, const FileEntry& b, int fileSortOrder)
{
    const bool aDir = a.IsDirectory(), bDir = b.IsDirectory();
    if (aDir != bDir)
        return aDir ? 1 : -1;
    if (aDir)
        return CompareNoCase(a.Name(), b.Name());
    return CompareFiles(a, b, fileSortOrder);
}

std::vector<uint32_t> SortedOrder(std::span<const FileEntry> entries, int fileSortOrder)
{
    const size_t n = entries.size();
    const bool byExtension = fileSortOrder == kSortByExtension;
    const bool byNumber = fileSortOrder == kSortByDate || fileSortOrder == kSortBySize;
    // The name key of every entry, and for order 1 the extension key of every file (and an empty
    // one for a directory).
    size_t nameBytes = 0;
    for (const FileEntry& e : entries)
        nameBytes += e.Name().size();
    SortKeys nameKeys(n, nameBytes), extensionKeys(byExtension ? n : 0, byExtension ? nameBytes : 0);
    for (size_t i = 0; i < n; ++i) {
        nameKeys.Add(entries[i].Name());
        if (byExtension)
            extensionKeys.Add(entries[i].IsDirectory() ? std::string() : ExtensionKey(entries[i].Name()));
    }

    std::vector<SortItem> files, directories;
    for (size_t i = 0; i < n; ++i) {
        const auto index = static_cast<uint32_t>(i);
        if (entries[i].IsDirectory()) {
            directories.push_back({nameKeys.Prefix(i, 0), nameKeys.Prefix(i, 8), index});
        } else if (byExtension) {
            files.push_back({extensionKeys.Prefix(i, 0), extensionKeys.Prefix(i, 8), index});
        } else if (byNumber) {
            // Signed times and unsigned sizes, both as numbers that sort as unsigned ones.
            const uint64_t number = fileSortOrder == kSortByDate
                                        ? static_cast<uint64_t>(entries[i].LastWriteTime()) ^ (1ull << 63)
                                        : entries[i].Size();
            files.push_back({number, nameKeys.Prefix(i, 0), index});
        } else {
            files.push_back({nameKeys.Prefix(i, 0), nameKeys.Prefix(i, 8), index});
        }
    }
    // Once the leading numbers are equal: the whole keys, then the names' bytes.
    auto byNames = [&](uint32_t a, uint32_t b) {
        if (const int c = nameKeys[a].compare(nameKeys[b]))
            return c;
        return entries[a].Name().compare(entries[b].Name());
    };
    // Directories sort by name under every order: their extension key is empty, so that step
    // leaves them to the names.
    auto less = [&](const SortItem& a, const SortItem& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        if (byExtension) {
            if (const int c = extensionKeys[a.index].compare(extensionKeys[b.index]))
                return c < 0;
        }
        return byNames(a.index, b.index) < 0;
    };
    std::sort(files.begin(), files.end(), less);
    std::sort(directories.begin(), directories.end(), less);
    std::vector<uint32_t> order;
    order.reserve(n);
    for (const SortItem& item : files)
        order.push_back(item.index);
    for (const SortItem& item : directories)
        order.push_back(item.index);
    return order;
}

} // namespace virlo
