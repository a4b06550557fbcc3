// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// The chain of opened directories of the shown tree: node 0 is the tree's root directory, node i+1
// the subdirectory opened from node i. Only opened directories are held, never the whole tree.
class DriveTree {
public:
    DriveTree();

    // Where Read takes the file sort order from (the active view's settings); 0 until set.
    void SetSortOrderSource(std::function<int()> source) { sortOrder_ = std::move(source); }
    // Called after the chain's directories changed (ResetToRoot, OpenEntry, OpenPath, TruncateTo):
    // whoever watches them on disk follows the chain.
    void SetChainObserver(std::function<void()> observer) { chainChanged_ = std::move(observer); }

    // Deletes every node and reads `rootPath` as node 0; with nothing, the mount point that holds
    // the working directory. The root lists no "." and "..".
    void ResetToRoot(const std::optional<std::string>& rootPath = std::nullopt);
    // Opens the subdirectory `entry` of any node: nodes after its holder go, the entry is marked
    // opened (the mark is cleared on every other directory entry up to its holder) and its node is
    // read and appended. With an entry that is in no node (or none), only the marks are cleared and
    // nothing is returned.
    DirectoryNode* OpenEntry(FileEntry* entry);
    // Rebuilds the chain from the root down to the directory of `path` (each node's path ending
    // in "/"). A path that is not inside the root leaves the chain empty.
    void OpenPath(const std::string& path);
    // Removes nodes from the end until `n` remain.
    void TruncateTo(size_t n);
    // Reads every node again from its own path; all `selected` marks are lost.
    void RereadAll();
    // Reads node `i` again from its own path. Unlike RereadAll, entries that are still there keep
    // their `selected` marks (by name), since nobody asked for a new selection. False when there
    // is no node `i`.
    bool RereadNode(size_t i);

    // The root path as given to ResetToRoot (no trailing "/" except for "/" itself).
    const std::string& RootPath() const { return rootPath_; }
    DirectoryNode* Root() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
    DirectoryNode* Last() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
    size_t NodeCount() const { return nodes_.size(); }
    DirectoryNode* Node(size_t i) const { return i < nodes_.size() ? nodes_[i].get() : nullptr; }

    // The entry's full path; with no entry, node 0's path; "" when the chain is empty or the entry
    // is in no node.
    std::string PathOf(const FileEntry* entry) const;
    // Summary of a directory entry read again from the disk; false for files and the root.
    bool RefreshSummary(FileEntry* entry);
    // The entry that stands for the parent directory of the node at `path` (the last node's path):
    // none when the parent is the root (fewer than three nodes).
    FileEntry* FindParentEntry(const std::string& path) const;
    // In the last node: the first entry whose full path is exactly `path` gets `selected` = value.
    bool SetSelectedByPath(const std::string& path, bool value);
    // In the last node: `selected` = value on every entry without the directory bit.
    void SelectAllFiles(bool value);
    // In the last node: removes the entry named exactly FileNameOfPath(path) and takes it out of
    // the counters; false when no entry has that name. The entries behind it move: the scene
    // needs a new layout.
    bool RemoveEntryByName(const std::string& path);
    // RemoveEntryByName for every path, in one pass over the last node; returns how many went (a
    // name given twice removes its entry once).
    size_t RemoveEntriesByName(const std::vector<std::string>& paths);

    // The entry whose full path is exactly `path`, in any node; none when there is none. Callers use
    // it to find an entry again after the tree was read anew.
    FileEntry* EntryAtPath(const std::string& path) const;

    // The node whose entries hold `entry`, or none.
    DirectoryNode* HolderOf(const FileEntry* entry) const;

private:
    std::unique_ptr<DirectoryNode> ReadNode(const std::string& path, DotEntries dots) const;
    int SortOrder() const { return sortOrder_ ? sortOrder_() : 0; }
    void ChainChanged() const
    {
        if (chainChanged_)
            chainChanged_();
    }

    std::vector<std::unique_ptr<DirectoryNode>> nodes_;
    std::string rootPath_;
    std::function<int()> sortOrder_;
    std::function<void()> chainChanged_;
};

// The mount point of the file system that holds `path` (for "virlo" started without a directory).
std::string MountPointOf(const std::string& path);

} // namespace virlo
