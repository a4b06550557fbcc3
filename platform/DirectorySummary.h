// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace virlo {

// A one-level look at a directory's contents, the cheap way: subdirectories are recognised from the
// listing's entry type, so only non-directories are examined for their size. SummariseDirectory
// (DirectoryListing.h) fills it in.
struct DirectorySummary {
    int fileCount = 0; // entries that are not subdirectories, ".." included (it counts as a file)
    uint64_t fileBytes = 0;
    int subdirCount = 0;
    int hiddenCount = 0;
    int systemCount = 0;
};

} // namespace virlo
