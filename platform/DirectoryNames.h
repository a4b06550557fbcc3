// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryListing.h"
#include "FindData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virlo {

// The names of a directory's entries, all read in one pass in the file system's own order ("." and
// ".." first when included), with the directory kept open so that each entry can then be examined
// by its name alone: one after the other or on several threads at once.
class DirectoryNames {
public:
    // Nothing when the directory cannot be opened.
    static std::optional<DirectoryNames> Read(const std::string& path, DotEntries dots);

    DirectoryNames(DirectoryNames&&) noexcept;
    DirectoryNames& operator=(DirectoryNames&&) noexcept;
    ~DirectoryNames();

    size_t Count() const { return starts_.size(); }
    std::string_view Name(size_t i) const
    {
        return {bytes_.data() + starts_[i], NameEnd(i) - starts_[i]};
    }
    // Fills `data` (all but its name) for entry i, as StatEntry does; false when the entry is gone.
    // A dot entry that cannot be examined still counts, as a directory. Safe on several threads
    // for different entries.
    bool Stat(size_t i, FindData& data) const;
    // All the names, each followed by a zero byte.
    const std::string& Bytes() const { return bytes_; }

private:
    DirectoryNames() = default;
    size_t NameEnd(size_t i) const { return (i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size()) - 1; }

    UniqueDir dir_; // open for the stats
    int fd_ = -1;
    std::string bytes_;
    std::vector<uint32_t> starts_;
    size_t dots_ = 0; // how many of the first names are the made-up "." and ".."
};

} // namespace virlo
