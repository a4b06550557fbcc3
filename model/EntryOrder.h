// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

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

// The positions of `entries` in the order CompareEntries gives them; entries it finds equal follow
// their names' order (without regard to case), then their names' bytes, so the order never depends
// on the order they came in. Works from keys made once per entry, not from comparisons of the
// records themselves: a directory of a million entries sorts without chasing a pointer per step.
std::vector<uint32_t> SortedOrder(std::span<const FileEntry> entries, int fileSortOrder);

} // namespace virlo
