// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"

#include "PathFunctions.h"
#include "StringKeyHash.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace virlo {

namespace {

std::string NormalisedRoot(std::string path)
{
    // Trailing separators go but a lone "/" stays: "/usr//" becomes "/usr", and an empty path
    // becomes "/".
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path.empty() ? std::string(1, kSeparator) : path;
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    // When getcwd fails, the search for a mount point starts from "/".
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

} // namespace

std::string MountPointOf(const std::string& path)
{
    // A path that cannot be examined comes back only normalised.
    std::string current = NormalisedRoot(path);
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0)
        return current;
    // Climbs one parent at a time while the device number stays the same; the last directory still
    // on the starting device is the mount point. For "/home/u/docs" on a device mounted at
    // "/home", "/home/u" and "/home" match and "/" does not, giving "/home".
    while (current != "/") {
        const std::string parent = NormalisedRoot(DirectoryPart(current));
        struct stat up {};
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev)
            break;
        current = parent;
    }
    return current;
}

DriveTree::DriveTree() = default;

std::unique_ptr<DirectoryNode> DriveTree::ReadNode(const std::string& path, DotEntries dots) const
{
    auto node = std::make_unique<DirectoryNode>();
    node->Read(path, SortOrder(), dots);
    return node;
}

void DriveTree::ResetToRoot(const std::optional<std::string>& rootPath)
{
    nodes_.clear();
    rootPath_ = NormalisedRoot(rootPath ? *rootPath : MountPointOf(CurrentDirectory()));
    // The root node never holds "." or ".."; every deeper node does.
    nodes_.push_back(ReadNode(rootPath_, DotEntries::Omit));
    ChainChanged();
}

DirectoryNode* DriveTree::OpenEntry(FileEntry* entry)
{
    // Finds the entry's node by address. Every node scanned, up to and including the one holding
    // `entry`, loses the marks on its other directory entries, while file selections stay; `entry`
    // itself becomes marked. An entry in no node gives null and changes no node count.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        DirectoryNode* holder = nodes_[i].get();
        bool opened = false;
        for (FileEntry& e : holder->entries) {
            if (&e == entry) {
                e.selected = true;
                opened = true;
            } else if (e.selected && e.HasDirectoryBit()) {
                e.selected = false;
            }
        }
        if (opened) {
            // Drops every node below the holder; pointers into their entries go stale.
            nodes_.resize(i + 1);
            nodes_.push_back(ReadNode(ChildPath(holder->path, entry->Name()), DotEntries::Include));
            ChainChanged();
            return nodes_.back().get();
        }
    }
    return nullptr;
}

void DriveTree::OpenPath(const std::string& path)
{
    nodes_.clear();
    const std::string root = EnsureTrailingSeparator(rootPath_);
    // With root "/home", "/home/u/x" passes (its directory is "/home/u/"), but "/home" itself does
    // not and leaves the chain empty.
    if (!DirectoryPart(path).starts_with(root)) {
        ChainChanged();
        return;
    }
    // The prefixes above the shown root are not part of the tree; the first one kept is the root.
    for (int i = 0; i < 1024; ++i) {
        const std::optional<std::string> prefix = PathPrefix(i, path);
        if (!prefix)
            break;
        // Prefixes as long as the root or longer are kept, so the first node read is the root;
        // 1024 bounds the walk.
        if (prefix->size() >= root.size())
            nodes_.push_back(ReadNode(*prefix, nodes_.empty() ? DotEntries::Omit : DotEntries::Include));
    }
    ChainChanged();
}

void DriveTree::TruncateTo(size_t n)
{
    // Only shrinks the chain; a larger or equal `n` changes nothing and reports no change.
    if (n < nodes_.size()) {
        nodes_.resize(n);
        ChainChanged();
    }
}

void DriveTree::RereadAll()
{
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Read sets the node's own path from its argument and clears its entries, so a copy is
        // passed, and every mark is lost.
        const std::string path = nodes_[i]->path;
        nodes_[i]->Read(path, SortOrder(), i == 0 ? DotEntries::Omit : DotEntries::Include);
    }
}

bool DriveTree::RereadNode(size_t i)
{
    if (i >= nodes_.size())
        return false;
    DirectoryNode& node = *nodes_[i];
    // Marks are remembered by name: after the read an entry is marked exactly when an entry of
    // that name was, so names that vanished lose theirs.
    std::unordered_set<std::string, StringKeyHash, std::equal_to<>> marked;
    for (const FileEntry& e : node.entries)
        if (e.selected)
            marked.emplace(e.Name());
    const std::string path = node.path;
    node.Read(path, SortOrder(), i == 0 ? DotEntries::Omit : DotEntries::Include);
    if (!marked.empty())
        for (FileEntry& e : node.entries)
            e.selected = marked.contains(e.Name());
    return true;
}

DirectoryNode* DriveTree::HolderOf(const FileEntry* entry) const
{
    if (!entry)
        return nullptr;
    for (const auto& node : nodes_)
        if (node->entries.Holds(entry))
            return node.get();
    return nullptr;
}

std::string DriveTree::PathOf(const FileEntry* entry) const
{
    if (nodes_.empty())
        return {};
    // No entry stands for the root directory.
    if (!entry)
        return nodes_.front()->path;
    const DirectoryNode* holder = HolderOf(entry);
    // An entry held by no node has no path.
    return holder ? ChildPath(holder->path, entry->Name()) : std::string();
}

FileEntry* DriveTree::EntryAtPath(const std::string& path) const
{
    std::string bare = path;
    while (bare.size() > 1 && bare.back() == kSeparator)
        bare.pop_back();
    const std::string directory = DirectoryPart(bare);
    const std::string name = FileNameOfPath(bare);
    for (const auto& node : nodes_) {
        // Matches when the node's path plus a separator equals the directory part, so "/a/b/"
        // finds "b" in the node "/a".
        if (EnsureTrailingSeparator(node->path) != directory)
            continue;
        for (FileEntry& e : node->entries)
            if (e.Name() == name)
                return &e;
    }
    return nullptr;
}

bool DriveTree::RefreshSummary(FileEntry* entry)
{
    if (!entry || !entry->IsDirectory())
        return false;
    DirectoryNode* holder = HolderOf(entry);
    if (!holder)
        return false;
    // The node's counters include the summary's bytes: take the old one out, the new one in.
    holder->Count(*entry, -1);
    entry->ReadSummary(PathOf(entry));
    holder->Count(*entry, +1);
    return true;
}

FileEntry* DriveTree::FindParentEntry(const std::string& path) const
{
    if (nodes_.size() < 3)
        return nullptr; // the parent of the last node is the root, which has no entry
    std::string cut = path;
    while (cut.size() > 1 && cut.back() == kSeparator)
        cut.pop_back();
    const std::string parentName = FileNameOfPath(DirectoryPart(cut));
    // Only the third node from the end is searched, for a directory entry named like the path's
    // parent.
    DirectoryNode* grandparent = nodes_[nodes_.size() - 3].get();
    for (FileEntry& e : grandparent->entries)
        if (e.IsDirectory() && e.Name() == parentName)
            return &e;
    return nullptr;
}

bool DriveTree::SetSelectedByPath(const std::string& path, bool value)
{
    if (nodes_.empty())
        return false;
    // Only the last node is searched; the first entry whose full path matches is changed.
    for (FileEntry& e : Last()->entries) {
        if (PathOf(&e) == path) {
            e.selected = value;
            return true;
        }
    }
    return false;
}

void DriveTree::SelectAllFiles(bool value)
{
    if (nodes_.empty())
        return;
    for (FileEntry& e : Last()->entries)
        if (!e.HasDirectoryBit())
            e.selected = value;
}

bool DriveTree::RemoveEntryByName(const std::string& path)
{
    return RemoveEntriesByName({path}) != 0;
}

size_t DriveTree::RemoveEntriesByName(const std::vector<std::string>& paths)
{
    if (nodes_.empty())
        return 0;
    // Names are unique in one directory: each name takes away its one entry.
    std::vector<std::string> names;
    names.reserve(paths.size());
    // The set views the strings in `names`, which must outlive it; erasing on a match lets each
    // name remove at most one entry, and repeated paths count once.
    std::unordered_set<std::string_view> wanted;
    for (const std::string& path : paths)
        names.push_back(FileNameOfPath(path));
    wanted.insert(names.begin(), names.end());
    // Only the last node loses entries; the return value counts those removed.
    return Last()->RemoveEntries([&](const FileEntry& e) { return wanted.erase(e.Name()) != 0; });
}

} // namespace virlo
