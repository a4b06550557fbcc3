// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FindData.h"

#include <dirent.h>
#include <memory>
#include <string>

namespace virlo {

// How a listing reports "." and "..": the shown tree's root lists neither, every other directory
// lists both (made up when the file system leaves them out), so counts come out the same on every
// file system.
enum class DotEntries { Omit, Include };

// An open directory stream, closed with the object.
struct DirCloser {
    void operator()(DIR* d) const;
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;
// Nothing when `path` cannot be opened as a directory.
UniqueDir OpenDirectoryStream(const std::string& path);

// A one-level look at a directory's contents, the cheap way: subdirectories are recognised from the
// listing's entry type, so only non-directories are examined for their size.
struct DirectorySummary {
    int fileCount = 0; // entries that are not subdirectories, ".." included (it counts as a file)
    uint64_t fileBytes = 0;
    int subdirCount = 0;
    int hiddenCount = 0;
    int systemCount = 0;
};

// Returns false when the directory cannot be opened; `summary` is then all zero.
bool SummariseDirectory(const std::string& path, DirectorySummary& summary);

} // namespace virlo
