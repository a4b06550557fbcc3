// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectorySummary.h"
#include "FindData.h"

#include <dirent.h>
#include <memory>
#include <string>

namespace virlo {

// How a listing reports "." and "..": the shown tree's root lists neither, every other directory
// lists both (made up when the file system leaves them out), so counts come out the same on every
// file system.
enum class DotEntries { Omit, Include };

// An open directory stream, closed with the object (closedir).
struct DirCloser {
    void operator()(DIR* d) const;
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;
// Nothing when `path` cannot be opened as a directory.
UniqueDir OpenDirectoryStream(const std::string& path);

// Fills `summary` with a one-level look at the directory at `path`. Returns false when the
// directory cannot be opened; `summary` is then all zero.
bool SummariseDirectory(const std::string& path, DirectorySummary& summary);

} // namespace virlo
