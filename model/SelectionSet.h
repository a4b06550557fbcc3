// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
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
    // `path` becomes the selection: the root when it is the tree's root path, else a directory.
    void SelectPath(const std::string& path);
    // Appends every file of the opened directory (no directory bit), system ones only with
    // `allowSystem`, hidden ones only with `allowHidden`.
    void AddAllFiles(bool allowSystem, bool allowHidden);
    // The shift-click extension between the nearest selected entries around `clicked`.
    void AddRange(const FileEntry& clicked);
    bool RemoveText(const std::string& text);
    bool RemoveEntry(const FileEntry& entry);
    bool RemoveAt(size_t i);
    // Element i, or "" when there is none.
    std::string At(size_t i) const;
    // (directories, files): (1, 0) while a directory or the root is the selection.
    std::pair<int, int> Summary() const;

    // The number of selected files (0 while a directory or the root is the selection).
    int FileCount() const { return (directorySelected || driveSelected) ? 0 : static_cast<int>(paths.size()); }
    DriveTree* Tree() const { return tree_; }

private:
    DriveTree* tree_ = nullptr;
};

} // namespace virlo
