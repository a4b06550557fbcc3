// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class FileEntry;

// The file sort orders (setting FILESORTORDER).
enum FileSortOrder { kSortByName = 0, kSortByExtension = 1, kSortByDate = 2, kSortBySize = 3 };

// The order of a directory's entries: every non-directory (including "." and "..") before every
// directory, dot-directories included; directories by name; files by `fileSortOrder`.
int CompareEntries(const FileEntry& a, const FileEntry& b, int fileSortOrder);

// The file order: 0 name, 1 extension then base name (one key, no separator), 2 last-write time
// (oldest first), 3 size (smallest first, true 64-bit sizes). Names compare without regard to
// case. Any other order compares by name.
int CompareFiles(const FileEntry& a, const FileEntry& b, int order);

} // namespace virlo
