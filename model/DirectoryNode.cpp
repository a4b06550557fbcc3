// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryNode.h"

#include "EntryListBuilder.h"
#include "EntryOrder.h"
#include "PathFunctions.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace virlo {

namespace {

// Below this many items the threads cost more than they save.
constexpr size_t kParallelSummaries = 16;
constexpr size_t kParallelStats = 4096;

// Calls work(i) for every i below `count`: on several threads when there are at least `threshold`
// of them, each thread taking the next batch of items not yet taken. The calls must touch distinct
// things.
template <typename Work>
void ForEachIndex(size_t count, size_t threshold, size_t batch, Work&& work)
{
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    if (count < threshold || threads < 2) {
        for (size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<size_t> next {0};
    auto worker = [&] {
        for (size_t start = next.fetch_add(batch); start < count; start = next.fetch_add(batch))
            for (size_t i = start; i < std::min(start + batch, count); ++i)
                work(i);
    };
    std::vector<std::jthread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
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
    const auto dots = std::count_if(entries.begin(), entries.end(),
                                    [](const FileEntry& e) { return IsDotOrDotDot(e.Name()); });
    return entryCount - subdirCount - systemFileCount - hiddenFileCount - static_cast<int>(dots);
}

void DirectoryNode::Count(const FileEntry& e, int sign)
{
    entryCount += sign;
    if (e.IsDirectory()) {
        subdirCount += sign;
        subdirFileBytes += sign * e.SubdirFileBytes();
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

    std::optional<DirectoryNames> names = DirectoryNames::Read(path, dots);
    if (!names)
        return;
    EntryListBuilder builder(std::move(*names));
    const std::span<FileEntry> found = builder.Records();
    // A large directory is examined on several threads, in batches of neighbours.
    ForEachIndex(found.size(), kParallelStats, 256, [&](size_t i) { builder.ReadFacts(i); });

    std::vector<FileEntry*> subdirs;
    for (FileEntry& e : found)
        if (e.IsDirectory())
            subdirs.push_back(&e);
    ForEachIndex(subdirs.size(), kParallelSummaries, 1, [&](size_t i) {
        subdirs[i]->ReadSummary(ChildPath(path, subdirs[i]->Name()));
    });

    for (const FileEntry& e : found)
        if (e.found)
            Count(e, +1);
    entries = builder.Build(SortedOrder(found, fileSortOrder));
}

} // namespace virlo
