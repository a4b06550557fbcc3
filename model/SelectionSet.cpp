// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionSet.h"

#include "DriveTree.h"
#include "TextCompare.h"

#include <algorithm>

namespace virlo {

void SelectionSet::Clear()
{
    paths.clear();
    directorySelected = driveSelected = false;
    selectedDirectory.clear();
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
    if (directorySelected || driveSelected)
        Clear();
    const std::string p = tree_ ? tree_->PathOf(&entry) : entry.Name();
    if (entry.IsDirectory()) {
        Clear();
        directorySelected = true;
        selectedDirectory = p;
        return selectedDirectory;
    }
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
    const bool isRoot = tree_ && bare == tree_->RootPath();
    (isRoot ? driveSelected : directorySelected) = true;
}

void SelectionSet::AddAllFiles(bool allowSystem, bool allowHidden)
{
    if (!tree_ || !tree_->Last())
        return;
    for (const auto& e : tree_->Last()->entries) {
        if (e->HasDirectoryBit() || (e->IsSystem() && !allowSystem) || (e->IsHidden() && !allowHidden))
            continue;
        paths.push_back(tree_->PathOf(e.get()));
    }
}

void SelectionSet::AddRange(const FileEntry& clicked)
{
    if (!tree_ || !tree_->Last())
        return;
    const auto& entries = tree_->Last()->entries;
    auto clickedAt = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.get() == &clicked; });
    if (clickedAt == entries.end())
        return;
    // The anchors: the nearest selected entries before and after the clicked one.
    auto lower = entries.end();
    for (auto it = entries.begin(); it != clickedAt; ++it)
        if ((*it)->selected)
            lower = it;
    auto upper = std::find_if(clickedAt + 1, entries.end(), [](const auto& e) { return e->selected; });

    if (lower == entries.end() && upper == entries.end())
        return;
    const auto first = lower != entries.end() ? lower + 1 : clickedAt + 1;
    const auto last = upper != entries.end() ? upper : clickedAt;
    for (auto it = first; it != last; ++it) {
        if (it == clickedAt)
            continue;
        (*it)->selected = true;
        paths.push_back(tree_->PathOf(it->get()));
    }
}

bool SelectionSet::RemoveText(const std::string& text)
{
    auto it = std::find(paths.begin(), paths.end(), text);
    if (it == paths.end())
        return false;
    paths.erase(it);
    return true;
}

bool SelectionSet::RemoveEntry(const FileEntry& entry)
{
    return tree_ && RemoveText(tree_->PathOf(&entry));
}

bool SelectionSet::RemoveAt(size_t i)
{
    if (i >= paths.size())
        return false;
    paths.erase(paths.begin() + static_cast<long>(i));
    return true;
}

std::string SelectionSet::At(size_t i) const
{
    return i < paths.size() ? paths[i] : std::string();
}

std::pair<int, int> SelectionSet::Summary() const
{
    if (directorySelected || driveSelected)
        return {1, 0};
    return {0, static_cast<int>(paths.size())};
}

} // namespace virlo
