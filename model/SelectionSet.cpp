// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionSet.h"

#include "DriveTree.h"
#include "TextCompare.h"

#include <algorithm>
#include <sys/stat.h>

namespace virlo {

std::string SelectionSet::PathOf(const FileEntry& entry) const
{
    // Until SelectRoot binds a tree, only the bare name is stored.
    return tree_ ? tree_->PathOf(&entry) : std::string(entry.Name());
}

void SelectionSet::Clear()
{
    paths.clear();
    // The bound tree stays bound; only the selection is emptied.
    directorySelected = driveSelected = false;
    selectedDirectory.clear();
}

void SelectionSet::FollowChanges(const DirectoryChanges& changes)
{
    // lstat looks at a symlink itself, so a link whose target vanished still counts as present.
    const auto gone = [](const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) != 0;
    };
    // Renames are applied before the existence check, so a file inside a renamed directory
    // survives under its new path.
    for (std::string& path : paths)
        path = changes.Renamed(path);
    std::erase_if(paths, gone);
    // Only a plain directory is checked; a selected root (driveSelected) is never cleared here.
    if (directorySelected) {
        selectedDirectory = changes.Renamed(selectedDirectory);
        if (gone(selectedDirectory))
            Clear();
    }
}

void SelectionSet::SelectRoot(DriveTree* tree, const std::string& rootPath)
{
    tree_ = tree;
    selectedDirectory = rootPath;
    driveSelected = true;
    directorySelected = false;
}

std::string SelectionSet::Add(const FileEntry& entry)
{
    // Adding any entry while a directory or root is the selection replaces that selection.
    if (directorySelected || driveSelected)
        Clear();
    const std::string p = PathOf(entry);
    if (entry.IsDirectory()) {
        Clear();
        directorySelected = true;
        selectedDirectory = p;
        return selectedDirectory;
    }
    // The path goes before the first path that sorts after it. With ["a","c"], adding "B" gives
    // ["a","B","c"]; a path equal without regard to case lands after the existing one.
    auto at = std::find_if(paths.begin(), paths.end(),
                           [&](const std::string& q) { return CompareNoCase(p, q) < 0; });
    return *paths.insert(at, p);
}

void SelectionSet::SelectPath(const std::string& path)
{
    Clear();
    selectedDirectory = path;
    std::string bare = path;
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    // Trailing "/"s are stripped before comparing with the root path, but a lone "/" is kept.
    const bool isRoot = tree_ && bare == tree_->RootPath();
    (isRoot ? driveSelected : directorySelected) = true;
}

void SelectionSet::AddAllFiles(bool allowSystem, bool allowHidden)
{
    // Nothing happens with no tree or no opened directory. Paths are appended without clearing
    // first, so callers clear beforehand (as SelectAll does) to avoid duplicates.
    if (!tree_ || !tree_->Last())
        return;
    for (FileEntry& e : tree_->Last()->entries) {
        if (e.HasDirectoryBit() || (e.IsSystem() && !allowSystem) || (e.IsHidden() && !allowHidden))
            continue;
        paths.push_back(tree_->PathOf(&e));
    }
}

void SelectionSet::AddRange(const FileEntry& clicked, const std::vector<FileEntry*>& shown)
{
    const auto clickedAt = std::find(shown.begin(), shown.end(), &clicked);
    if (clickedAt == shown.end())
        return;
    const auto isMarked = [](const FileEntry* e) { return e->selected; };
    // Starting a reverse iterator at clickedAt searches from the element just before `clicked`
    // backwards. The base() of a match is the element right after the lower anchor.
    const auto lowerAfter = std::find_if(std::make_reverse_iterator(clickedAt), shown.rend(), isMarked);
    const auto upper = std::find_if(clickedAt + 1, shown.end(), isMarked);
    const bool hasLower = lowerAfter != shown.rend();
    if (!hasLower && upper == shown.end())
        return;
    // Without an upper anchor the range ends at the clicked entry; without a lower one it starts
    // there.
    const auto first = hasLower ? lowerAfter.base() : clickedAt + 1;
    // With shown [A,B,C,D,E]: B marked and D clicked gives C alone; clicked B with E marked gives
    // C and D.
    const auto last = upper != shown.end() ? upper : clickedAt;
    for (auto it = first; it != last; ++it) {
        if (it == clickedAt)
            continue;
        (*it)->selected = true;
        // Range paths are appended at the end, not placed in order as Add does.
        paths.push_back(PathOf(**it));
    }
}

bool SelectionSet::RemoveText(const std::string& text)
{
    // The comparison is exact, so only the first of several equal paths goes.
    auto it = std::find(paths.begin(), paths.end(), text);
    if (it == paths.end())
        return false;
    paths.erase(it);
    return true;
}

void SelectionSet::RemoveTexts(const std::unordered_set<std::string>& texts)
{
    std::erase_if(paths, [&](const std::string& path) { return texts.contains(path); });
}

bool SelectionSet::RemoveEntry(const FileEntry& entry)
{
    return RemoveText(PathOf(entry));
}

bool SelectionSet::RemoveAt(size_t i)
{
    if (i >= paths.size())
        return false;
    // The index is cast to a signed type for iterator arithmetic; the bound was checked above.
    paths.erase(paths.begin() + static_cast<long>(i));
    return true;
}

std::string SelectionSet::At(size_t i) const
{
    return i < paths.size() ? paths[i] : std::string();
}

std::pair<int, int> SelectionSet::Summary() const
{
    // `paths` is ignored here even when it is not empty (SelectRoot leaves it alone).
    if (directorySelected || driveSelected)
        return {1, 0};
    return {0, static_cast<int>(paths.size())};
}

} // namespace virlo
