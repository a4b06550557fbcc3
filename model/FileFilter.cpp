// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFilter.h"

#include "DirectoryNode.h"
#include "FileEntry.h"
#include "PathFunctions.h"
#include "Settings.h"

namespace virlo {

bool PassesFilter(const FileEntry& entry, const FileFilter& filter)
{
    if (IsDotOrDotDot(entry.Name()))
        return false;
    // No file reaches 2^63 bytes, so the signed comparison of the record holds for every size.
    const auto size = static_cast<int64_t>(entry.Size());
    switch (filter.mode) {
    case FileFilter::kLaterThan: return entry.LastWriteTime() >= filter.date;
    case FileFilter::kEarlierThan: return entry.LastWriteTime() <= filter.date;
    case FileFilter::kLargerThan: return size >= filter.size;
    case FileFilter::kSmallerThan: return size <= filter.size;
    case FileFilter::kExtension: return Extension(entry.Name()) == filter.extension;
    default: return true;
    }
}

bool IsVisibleFile(const FileEntry& entry, const Settings& settings, const FileFilter& filter)
{
    // The directory bit, not IsDirectory: "." and ".." are never file drawers either.
    if (entry.HasDirectoryBit())
        return false;
    if (entry.IsHidden() && settings.hidden != 1)
        return false;
    if (entry.IsSystem() && settings.system != 1)
        return false;
    return PassesFilter(entry, filter);
}

std::vector<FileEntry*> VisibleFiles(DirectoryNode& node, const Settings& settings, const FileFilter& filter)
{
    std::vector<FileEntry*> files;
    for (FileEntry& e : node.entries)
        if (IsVisibleFile(e, settings, filter))
            files.push_back(&e);
    return files;
}

} // namespace virlo
