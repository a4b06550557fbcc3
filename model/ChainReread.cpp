// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChainReread.h"

#include "DriveTree.h"
#include "PathFunctions.h"

#include <vector>

namespace virlo {

namespace {

// A rename that leaves the directory in the same parent is followed; anything else (moved into
// another directory) is left to the re-reading, which finds the directory gone.
void FollowRenames(DriveTree& tree, const DirectoryChanges& changes)
{
    for (size_t i = 1; i < tree.NodeCount(); ++i) {
        DirectoryNode& node = *tree.Node(i);
        const std::string bare = WithoutTrailingSeparator(node.path);
        const std::string renamed = changes.Renamed(bare);
        if (renamed == bare)
            continue;
        const std::string parent = WithoutTrailingSeparator(tree.Node(i - 1)->path);
        if (WithoutTrailingSeparator(DirectoryPart(renamed)) != parent)
            continue;
        const bool trailing = node.path.size() > bare.size();
        node.path = trailing ? EnsureTrailingSeparator(renamed) : renamed;
    }
}

bool IsSubdirectoryOf(const DriveTree& tree, size_t child)
{
    const FileEntry* entry = tree.EntryAtPath(tree.Node(child)->path);
    return entry && entry->IsDirectory() && tree.HolderOf(entry) == tree.Node(child - 1);
}

// Which nodes' directories carry the "opened" mark in the node above, so that the mark follows a
// renamed directory to its new name.
std::vector<bool> OpenedMarks(const DriveTree& tree)
{
    std::vector<bool> marks(tree.NodeCount(), false);
    for (size_t i = 1; i < tree.NodeCount(); ++i)
        if (const FileEntry* entry = tree.EntryAtPath(tree.Node(i)->path))
            marks[i] = entry->selected;
    return marks;
}

void RestoreOpenedMarks(const DriveTree& tree, const std::vector<bool>& marks)
{
    for (size_t i = 1; i < tree.NodeCount() && i < marks.size(); ++i)
        if (FileEntry* entry = tree.EntryAtPath(tree.Node(i)->path); entry && marks[i])
            entry->selected = true;
}

} // namespace

bool RereadChangedNodes(DriveTree& tree, const DirectoryChanges& changes)
{
    if (changes.Empty() || tree.NodeCount() == 0)
        return false;
    std::vector<std::string> before;
    for (size_t i = 0; i < tree.NodeCount(); ++i)
        before.push_back(WithoutTrailingSeparator(tree.Node(i)->path));
    const std::vector<bool> opened = OpenedMarks(tree);
    FollowRenames(tree, changes);

    bool changed = false;
    bool parentReread = false;
    for (size_t i = 0; i < tree.NodeCount(); ++i) {
        const std::string path = WithoutTrailingSeparator(tree.Node(i)->path);
        const bool reread = changes.everything || changes.directories.contains(before[i]) ||
                            changes.directories.contains(path) || path != before[i];
        if (i > 0 && (parentReread || path != before[i]) && !IsSubdirectoryOf(tree, i)) {
            tree.TruncateTo(i);
            RestoreOpenedMarks(tree, opened);
            return true;
        }
        if (reread) {
            tree.RereadNode(i);
            // The box standing for this directory in the node above counts its files.
            if (i > 0 && !parentReread)
                tree.RefreshSummary(tree.EntryAtPath(tree.Node(i)->path));
            changed = true;
        }
        parentReread = reread;
    }
    RestoreOpenedMarks(tree, opened);
    return changed;
}

} // namespace virlo
