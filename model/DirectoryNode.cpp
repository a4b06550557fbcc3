// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryNode.h"

#include "EntryOrder.h"
#include "PathFunctions.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace virlo {

namespace {

// Below this many subdirectories the threads cost more than they save.
constexpr size_t kParallelSummaryThreshold = 16;

void ReadSummaries(const std::vector<FileEntry*>& subdirs, const std::string& parentPath)
{
    const std::string base = EnsureTrailingSeparator(parentPath);
    auto summarise = [&](FileEntry* e) { e->ReadSummary(base + e->Name()); };
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    if (subdirs.size() < kParallelSummaryThreshold || threads < 2) {
        std::for_each(subdirs.begin(), subdirs.end(), summarise);
        return;
    }
    // Each worker takes the next unsummarised entry; entries are distinct, so no locking.
    std::atomic<size_t> next {0};
    auto work = [&] {
        for (size_t i = next++; i < subdirs.size(); i = next++)
            summarise(subdirs[i]);
    };
    std::vector<std::jthread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
}

} // namespace

void DirectoryNode::ResetCounters()
{
    entryCount = subdirCount = systemFileCount = hiddenFileCount = 0;
    hiddenSubdirCount = systemSubdirCount = 0;
    normalBytes = subdirFileBytes = systemFileBytes = hiddenFileBytes = 0;
}

int DirectoryNode::PlainFileCount() const
{
    const auto dots = std::count_if(entries.begin(), entries.end(), [](const std::unique_ptr<FileEntry>& e) {
        return e->Name() == "." || e->Name() == "..";
    });
    return entryCount - subdirCount - systemFileCount - hiddenFileCount - static_cast<int>(dots);
}

void DirectoryNode::Count(const FileEntry& e, int sign)
{
    entryCount += sign;
    if (e.IsDirectory()) {
        subdirCount += sign;
        subdirFileBytes += sign * e.summaryFileBytes;
        if (e.IsSystem())
            systemSubdirCount += sign;
        if (e.IsHidden())
            hiddenSubdirCount += sign;
    } else if (e.IsSystem()) {
        systemFileCount += sign;
        systemFileBytes += sign * e.Size();
    } else if (e.IsHidden()) {
        hiddenFileCount += sign;
        hiddenFileBytes += sign * e.Size();
    } else {
        normalBytes += sign * e.Size();
    }
}

void DirectoryNode::Read(const std::string& newPath, int fileSortOrder, DotEntries dots)
{
    ResetCounters();
    entries.clear();
    path = newPath;

    std::vector<std::unique_ptr<FileEntry>> found;
    ListDirectory(path, dots, [&](FindData&& data) {
        found.push_back(std::make_unique<FileEntry>(std::move(data)));
    });

    std::vector<FileEntry*> subdirs;
    for (const auto& e : found)
        if (e->IsDirectory())
            subdirs.push_back(e.get());
    ReadSummaries(subdirs, path);

    for (auto& e : found) {
        e->holder = this;
        Count(*e, +1);
    }
    std::sort(found.begin(), found.end(), [fileSortOrder](const auto& a, const auto& b) {
        return CompareEntries(*a, *b, fileSortOrder) < 0;
    });
    entries = std::move(found);
}

} // namespace virlo
