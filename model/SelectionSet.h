// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryChanges.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace virlo {

class DriveTree;
class FileEntry;

// What copy, move, delete and dragging out work on: either one directory (or the tree's root) or
// an ordered list of file paths, never both. The `selected` marks of the opened directory's entries
// show the same files in the scene; callers keep the two in step.
class SelectionSet {
public:
    std::vector<std::string> paths;
    bool directorySelected = false;
    bool driveSelected = false;
    std::string selectedDirectory;

    void Clear();
    // Binds the tree and makes its root the selection; `paths` is left alone.
    void SelectRoot(DriveTree* tree, const std::string& rootPath);
    // A directory entry becomes the selection; a file's path is inserted before the first path it
    // precedes (order without regard to case), duplicates allowed. Returns the stored string.
    std::string Add(const FileEntry& entry);
    // `path` becomes the selection: the root when it is the tree's root path (a trailing "/"
    // aside), else a directory.
    void SelectPath(const std::string& path);
    // Appends every file of the opened directory (no directory bit), system ones only with
    // `allowSystem`, hidden ones only with `allowHidden`.
    void AddAllFiles(bool allowSystem, bool allowHidden);
    // The shift-click extension. `shown` is what the user sees, in the order shown (the drawers of
    // the opened directory, or the dialog's list). The anchors are the nearest entries of `shown`
    // with their `selected` mark set before and after `clicked`; every entry strictly between
    // them (between an anchor and `clicked` when only one exists), other than `clicked`, gets its
    // mark and its path appended. Nothing happens without an anchor or when `clicked` is not shown.
    // Entries that are not shown (hidden, system, "." and "..", subdirectories) are never added.
    void AddRange(const FileEntry& clicked, const std::vector<FileEntry*>& shown);
    // Removes the first path equal to `text` (exactly: names differing in case are two files).
    bool RemoveText(const std::string& text);
    // Removes every path that is one of `texts` (in one pass, for lists of thousands).
    void RemoveTexts(const std::unordered_set<std::string>& texts);
    // Removes the first path equal to the entry's full path (exactly).
    bool RemoveEntry(const FileEntry& entry);
    // Removes path i; false when there is none.
    bool RemoveAt(size_t i);
    // Element i, or "" when there is none.
    std::string At(size_t i) const;
    // After other programs changed the disk: every path follows the renamed directories, files that
    // are gone leave the list, and a selected directory that is gone leaves the set empty. The
    // root stays selected.
    void FollowChanges(const DirectoryChanges& changes);
    // (directories, files): (1, 0) while a directory or the root is the selection.
    std::pair<int, int> Summary() const;

    // The number of selected files (0 while a directory or the root is the selection).
    int FileCount() const { return (directorySelected || driveSelected) ? 0 : static_cast<int>(paths.size()); }
    DriveTree* Tree() const { return tree_; }

private:
    // The entry's full path in the bound tree (its bare name while no tree is bound).
    std::string PathOf(const FileEntry& entry) const;

    DriveTree* tree_ = nullptr;
};

} // namespace virlo
