// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileEntry.h"

#include "CalendarTime.h"
#include "DirectoryListing.h"
#include "PathFunctions.h"

#include <fcntl.h>

namespace virlo {

const std::string& FileEntry::Name() const
{
    static const std::string empty;
    return found ? findData.name : empty;
}

std::time_t FileEntry::LastWriteTime() const
{
    return found ? CalendarTime(findData.lastWriteTime) : 0;
}

std::time_t FileEntry::LastAccessTime() const
{
    return found ? CalendarTime(findData.lastAccessTime) : 0;
}

std::time_t FileEntry::CreationTime() const
{
    return found ? CalendarTime(findData.creationTime) : 0;
}

bool FileEntry::ReadSummary(const std::string& subdirPath)
{
    DirectorySummary s;
    const bool ok = SummariseDirectory(subdirPath, s);
    summaryFileCount = s.fileCount;
    summaryFileBytes = s.fileBytes;
    summarySubdirCount = s.subdirCount;
    summaryHiddenCount = s.hiddenCount;
    summarySystemCount = s.systemCount;
    return ok;
}

bool FileEntry::ReadFromPath(const std::string& fullPath)
{
    FindData data;
    if (!StatEntry(AT_FDCWD, fullPath, data))
        return false;
    data.name = FileNameOfPath(fullPath);
    // The attributes that depend on the name were computed from the full path; recompute them.
    data.attributes = (data.attributes & ~Attribute::Hidden)
                      | ((data.name.starts_with('.') && !IsDotOrDotDot(data.name)) ? Attribute::Hidden : 0);
    findData = std::move(data);
    return true;
}

} // namespace virlo
