// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace virlo {

class DirectoryNode;
class FileEntry;
struct Settings;

// Which files of the opened directory become drawers. Held by the view, never stored.
struct FileFilter {
    enum Mode { kNone = 0, kLaterThan = 1, kEarlierThan = 2, kLargerThan = 3, kSmallerThan = 4,
                kExtension = 5 };
    int mode = kNone;
    std::time_t date = 0;       // the date limit; the view sets it to its creation time
    int64_t size = 0;           // bytes; the dialog edits it in units of 1024
    std::string extension = "TXT";
};

// "." and ".." never pass; dot-files are ordinary (hidden) files and are filtered like any other.
// Modes 1-4 compare inclusively with signed values (last-write time against `date`, the true size
// against `size`); mode 5 wants the extension exactly, case and all. Mode 0 and unknown modes pass.
bool PassesFilter(const FileEntry& entry, const FileFilter& filter);

// Whether the entry becomes a drawer: no directory bit (so neither "." and ".." nor any
// directory), hidden only with HIDDEN, system only with SYSTEM, and it passes the filter.
bool IsVisibleFile(const FileEntry& entry, const Settings& settings, const FileFilter& filter);

// The node's entries for which IsVisibleFile holds, in the node's order: the files the drawers
// show, and what a shift-click on a drawer ranges over (SelectionSet::AddRange).
std::vector<FileEntry*> VisibleFiles(DirectoryNode& node, const Settings& settings, const FileFilter& filter);

} // namespace virlo
