// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FindData.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace virlo {

class DirectoryNode;

// One directory entry of an opened directory: what the file system said about it, and for a
// subdirectory a one-level summary of its contents so its box can be sized without opening it.
// Every accessor gives 0 or "" while `found` is false.
class FileEntry {
public:
    FindData findData;
    bool found = false;
    int summaryFileCount = 0;
    uint64_t summaryFileBytes = 0;
    int summarySubdirCount = 0;
    int summaryHiddenCount = 0;
    int summarySystemCount = 0;
    // A selected file, or on a directory entry: the directory opened last.
    bool selected = false;
    // The node whose list holds this entry (set when the node takes it).
    const DirectoryNode* holder = nullptr;

    FileEntry() = default;
    explicit FileEntry(FindData data) : findData(std::move(data)), found(true) {}

    const std::string& Name() const;
    std::string ShortName() const { return {}; } // no short names on these file systems
    uint32_t Attributes() const { return found ? findData.attributes : 0; }
    uint64_t Size() const { return found ? findData.size : 0; }

    bool HasDirectoryBit() const { return Attributes() & Attribute::Directory; }
    // A directory for the model: the directory bit, and not "." or "..", which sort among the files.
    // A dot-directory is a directory like any other (with the hidden attribute).
    bool IsDirectory() const { return HasDirectoryBit() && !IsDotOrDotDot(Name()); }
    bool IsReadOnly() const { return Attributes() & Attribute::ReadOnly; }
    bool IsHidden() const { return Attributes() & Attribute::Hidden; }
    bool IsSystem() const { return Attributes() & Attribute::System; }
    bool IsArchive() const { return Attributes() & Attribute::Archive; }
    bool IsTemporary() const { return Attributes() & Attribute::Temporary; }
    bool IsCompressed() const { return Attributes() & Attribute::Compressed; }

    int SubdirFileCount() const { return IsDirectory() ? summaryFileCount : 0; }
    uint64_t SubdirFileBytes() const { return IsDirectory() ? summaryFileBytes : 0; }
    int SubdirSubdirCount() const { return IsDirectory() ? summarySubdirCount : 0; }
    int SubdirHiddenCount() const { return IsDirectory() ? summaryHiddenCount : 0; }
    int SubdirSystemCount() const { return IsDirectory() ? summarySystemCount : 0; }

    std::time_t LastWriteTime() const;
    std::time_t LastAccessTime() const;
    std::time_t CreationTime() const;

    // Recomputes the summary from the disk. Returns false (summary all zero) when `subdirPath`
    // cannot be listed.
    bool ReadSummary(const std::string& subdirPath);
    // Refreshes `findData` for one full path (after a rename or an attribute change); `found`,
    // the summary and `selected` stay. Returns false when the path cannot be examined.
    bool ReadFromPath(const std::string& fullPath);
};

} // namespace virlo
