// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFilter.h"

#include "FileEntry.h"
#include "PathFunctions.h"
#include "Settings.h"

namespace virlo {

bool PassesFilter(const FileEntry& entry, const FileFilter& filter)
{
    if (entry.Name().starts_with('.'))
        return false;
    // A size limit below zero (only from a hand-made record) lets every size through.
    const uint64_t limit = filter.size < 0 ? 0 : static_cast<uint64_t>(filter.size);
    switch (filter.mode) {
    case FileFilter::kLaterThan: return entry.LastWriteTime() >= filter.date;
    case FileFilter::kEarlierThan: return entry.LastWriteTime() <= filter.date;
    case FileFilter::kLargerThan: return entry.Size() >= limit;
    case FileFilter::kSmallerThan: return filter.size >= 0 && entry.Size() <= limit;
    case FileFilter::kExtension: return Extension(entry.Name()) == filter.extension;
    default: return true;
    }
}

bool IsVisibleFile(const FileEntry& entry, const Settings& settings, const FileFilter& filter)
{
    if (entry.IsDirectory())
        return false;
    if (entry.IsHidden() && settings.hidden != 1)
        return false;
    if (entry.IsSystem() && settings.system != 1)
        return false;
    return PassesFilter(entry, filter);
}

} // namespace virlo
