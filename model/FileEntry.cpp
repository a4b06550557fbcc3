// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileEntry.h"

#include "CalendarTime.h"
#include "DirectoryListing.h"
#include "PathFunctions.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace virlo {

namespace {
// Also the most that nameLength_, a uint8_t, can count.
constexpr size_t kLongestName = 255;
} // namespace

FileEntry::FileEntry(const FindData& data)
{
    // A new record's name is empty, so any non-empty name in `data` becomes a block of its own.
    SetFacts(data);
}

FileEntry::FileEntry(const FileEntry& other)
{
    *this = other;
}

FileEntry& FileEntry::operator=(const FileEntry& other)
{
    // Without this check, ReleaseName would free the name before it is copied.
    if (this == &other)
        return *this;
    ReleaseName();
    CopyAllButName(other);
    // A copy always owns its name, even when `other` points into an EntryList block.
    OwnName(std::string_view(other.name_, other.nameLength_));
    return *this;
}

FileEntry::FileEntry(FileEntry&& other) noexcept
{
    *this = std::move(other);
}

FileEntry& FileEntry::operator=(FileEntry&& other) noexcept
{
    if (this == &other)
        return *this;
    // Frees this record's own name, if any, before the pointer is replaced.
    ReleaseName();
    CopyAllButName(other);
    name_ = other.name_;
    nameLength_ = other.nameLength_;
    // CopyAllButName cleared kOwnsName, so ownership passes only if `other` held it; `other` keeps
    // the pointer but never frees it.
    flags_ |= other.flags_ & kOwnsName;
    other.flags_ &= ~kOwnsName;
    return *this;
}

void FileEntry::CopyAllButName(const FileEntry& other)
{
    size_ = other.size_;
    lastWriteTime_ = other.lastWriteTime_;
    rest_ = other.rest_;
    attributes_ = other.attributes_;
    flags_ = other.flags_ & ~kOwnsName;
    found = other.found;
    selected = other.selected;
}

FileEntry::~FileEntry()
{
    ReleaseName();
}

void FileEntry::ReleaseName()
{
    if (flags_ & kOwnsName)
        delete[] name_;
    flags_ &= ~kOwnsName;
    name_ = nullptr;
    nameLength_ = 0;
}

void FileEntry::OwnName(std::string_view name)
{
    ReleaseName();
    const size_t length = std::min(name.size(), kLongestName);
    // With an empty name, name_ stays null and Name() gives an empty view.
    if (length == 0)
        return;
    char* block = new char[length];
    std::memcpy(block, name.data(), length);
    name_ = block;
    nameLength_ = static_cast<uint8_t>(length);
    flags_ |= kOwnsName;
}

void FileEntry::TakeFacts(const FindData& data, std::string_view name)
{
    found = true;
    attributes_ = data.attributes;
    lastWriteTime_ = data.lastWriteTime;
    // "." and ".." never get kDirectory, so they keep a size and times and sort among the files.
    const bool directory = (data.attributes & Attribute::Directory) && !IsDotOrDotDot(name);
    if (directory) {
        // A directory's summary survives new facts: only a new summary replaces it.
        if (!(flags_ & kHoldsSummary)) {
            size_ = 0;
            rest_.counts = {};
        }
        flags_ |= kDirectory | kHoldsSummary;
    } else {
        size_ = data.size;
        rest_.times = {data.lastAccessTime, data.creationTime};
        // Clearing kHoldsSummary makes Size and the times read size_ and rest_.times again.
        flags_ &= ~(kDirectory | kHoldsSummary);
    }
}

void FileEntry::SetFacts(const FindData& data)
{
    TakeFacts(data, data.name);
    // A name equal to the current one keeps pointing into the list's block; only a different name
    // is copied into a block of its own.
    if (Name() != data.name)
        OwnName(data.name);
}

FindData FileEntry::Facts() const
{
    FindData data;
    if (!found)
        return data;
    data.attributes = attributes_;
    data.lastWriteTime = lastWriteTime_;
    data.size = Size();
    // For a summary holder rest_ holds counts, so the times keep FindData's defaults.
    if (!(flags_ & kHoldsSummary)) {
        data.lastAccessTime = rest_.times.lastAccessTime;
        data.creationTime = rest_.times.creationTime;
    }
    data.name = Name();
    return data;
}

DirectorySummary FileEntry::Summary() const
{
    DirectorySummary s;
    if (flags_ & kHoldsSummary) {
        s.fileCount = rest_.counts.fileCount;
        s.fileBytes = size_;
        s.subdirCount = rest_.counts.subdirCount;
        s.hiddenCount = rest_.counts.hiddenCount;
        s.systemCount = rest_.counts.systemCount;
    }
    return s;
}

std::time_t FileEntry::LastWriteTime() const
{
    return found ? CalendarTime(lastWriteTime_) : 0;
}

std::time_t FileEntry::LastAccessTime() const
{
    return found && !(flags_ & kHoldsSummary) ? CalendarTime(rest_.times.lastAccessTime) : 0;
}

std::time_t FileEntry::CreationTime() const
{
    return found && !(flags_ & kHoldsSummary) ? CalendarTime(rest_.times.creationTime) : 0;
}

bool FileEntry::ReadSummary(const std::string& subdirPath)
{
    DirectorySummary s;
    const bool ok = SummariseDirectory(subdirPath, s);
    // The summary is stored whatever `ok` says.
    size_ = s.fileBytes;
    rest_.counts = {s.fileCount, s.subdirCount, s.hiddenCount, s.systemCount};
    flags_ |= kHoldsSummary;
    return ok;
}

bool FileEntry::ReadFromPath(const std::string& fullPath)
{
    FindData data;
    if (!StatEntry(AT_FDCWD, fullPath, data))
        return false;
    // StatEntry got the full path, so the name-based hidden bit came from it. For example, ".cfg"
    // is hidden, while "." and ".." never are.
    data.name = FileNameOfPath(fullPath);
    // The attributes that depend on the name were computed from the full path; recompute them.
    data.attributes = (data.attributes & ~Attribute::Hidden)
                      | ((data.name.starts_with('.') && !IsDotOrDotDot(data.name)) ? Attribute::Hidden : 0);
    // SetFacts sets `found` to true; restoring it keeps a record that was not found out of the
    // accessors.
    const bool wasFound = found;
    SetFacts(data);
    found = wasFound;
    return true;
}

} // namespace virlo
