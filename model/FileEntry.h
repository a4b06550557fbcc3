// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectorySummary.h"
#include "FindData.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace virlo {

// One directory entry of an opened directory: what the file system said about it, and for a
// subdirectory a one-level summary of its contents so its box can be sized without opening it.
// Every accessor gives 0 or "" while `found` is false.
//
// A directory may hold a million entries, so the record is small (48 bytes): its name lives
// outside it, in the storage of the directory that holds it (EntryList) or, for an entry made on
// its own or renamed, in a block it owns; and a subdirectory keeps its summary where a file keeps
// its access and birth times, which nothing shows for a directory.
class FileEntry {
public:
    FileEntry() = default;
    // A record of its own, holding a copy of the name (at most 255 bytes, the longest name a
    // directory can hold).
    explicit FileEntry(const FindData& data);
    // A copy holds its own copy of the name.
    FileEntry(const FileEntry& other);
    FileEntry& operator=(const FileEntry& other);
    FileEntry(FileEntry&& other) noexcept;
    FileEntry& operator=(FileEntry&& other) noexcept;
    ~FileEntry();

    // The name's bytes (the kernel's, not necessarily UTF-8); valid as long as the entry is
    // neither renamed nor gone.
    std::string_view Name() const { return found ? std::string_view(name_, nameLength_) : std::string_view(); }
    std::string ShortName() const { return {}; } // no short names on these file systems
    uint32_t Attributes() const { return found ? attributes_ : 0; }
    uint64_t Size() const { return found && !(flags_ & kHoldsSummary) ? size_ : 0; }

    bool HasDirectoryBit() const { return Attributes() & Attribute::Directory; }
    // A directory for the model: the directory bit, and not "." or "..", which sort among the files.
    // A dot-directory is a directory like any other (with the hidden attribute).
    bool IsDirectory() const { return found && (flags_ & kDirectory); }
    bool IsReadOnly() const { return Attributes() & Attribute::ReadOnly; }
    bool IsHidden() const { return Attributes() & Attribute::Hidden; }
    bool IsSystem() const { return Attributes() & Attribute::System; }
    bool IsArchive() const { return Attributes() & Attribute::Archive; }
    bool IsTemporary() const { return Attributes() & Attribute::Temporary; }
    bool IsCompressed() const { return Attributes() & Attribute::Compressed; }

    int SubdirFileCount() const { return IsDirectory() ? Summary().fileCount : 0; }
    uint64_t SubdirFileBytes() const { return IsDirectory() ? Summary().fileBytes : 0; }
    int SubdirSubdirCount() const { return IsDirectory() ? Summary().subdirCount : 0; }
    int SubdirHiddenCount() const { return IsDirectory() ? Summary().hiddenCount : 0; }
    int SubdirSystemCount() const { return IsDirectory() ? Summary().systemCount : 0; }
    // The summary as last read (all zero before ReadSummary, and for a file).
    DirectorySummary Summary() const;

    std::time_t LastWriteTime() const;
    std::time_t LastAccessTime() const;
    std::time_t CreationTime() const;
    // What the file system said about the entry, name included; a directory's access and birth
    // times are not kept (kNoFileTime).
    FindData Facts() const;
    // Takes what the file system says now about the entry (after a rename or an attribute
    // change): `found` becomes true; the summary and `selected` stay.
    void SetFacts(const FindData& data);

    // Recomputes the summary from the disk. Returns false (summary all zero) when `subdirPath`
    // cannot be listed.
    bool ReadSummary(const std::string& subdirPath);
    // Refreshes the facts for one full path (after a rename or an attribute change); `found`,
    // the summary and `selected` stay. Returns false when the path cannot be examined.
    bool ReadFromPath(const std::string& fullPath);

private:
    friend class EntryList;
    friend class EntryListBuilder;

    enum Flag : uint8_t {
        kDirectory = 1,    // IsDirectory
        kHoldsSummary = 2, // size_ and rest_ hold the summary, not the size and two times
        kOwnsName = 4,     // name_ is a block of this record's own
    };
    struct SummaryCounts {
        int32_t fileCount, subdirCount, hiddenCount, systemCount;
    };
    struct OtherTimes {
        int64_t lastAccessTime, creationTime;
    };

    // Everything but the name, which the caller places; `name` is the entry's.
    void TakeFacts(const FindData& data, std::string_view name);
    void OwnName(std::string_view name);
    // Every field but the name, and no ownership of it; the name is the caller's to place.
    void CopyAllButName(const FileEntry& other);
    void ReleaseName();

    const char* name_ = nullptr;
    uint64_t size_ = 0; // or the summary's bytes
    int64_t lastWriteTime_ = kNoFileTime;
    union Rest {
        OtherTimes times;
        SummaryCounts counts;
    } rest_ {OtherTimes {kNoFileTime, kNoFileTime}};
    uint32_t attributes_ = 0;
    uint8_t nameLength_ = 0;
    uint8_t flags_ = 0;

public: // last, so that they share the record's last eight bytes with the fields above
    bool found = false;
    // A selected file, or on a directory entry: the directory opened last.
    bool selected = false;
};
static_assert(sizeof(FileEntry) == 48);

} // namespace virlo
