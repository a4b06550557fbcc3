// SPDX-License-Identifier: GPL-3.0-or-later
#include "TreeManifest.h"

#include "UniqueFd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace virlo::bench {

namespace {

using Regions = std::vector<std::pair<off_t, off_t>>;

// The data regions of an open file; one region over the whole file where holes are not reported.
Regions DataRegions(int fd, off_t size)
{
    Regions regions;
    // SEEK_DATA gives the next data offset at or after `offset` and fails once only a hole or the
    // end remains, which ends the loop; SEEK_HOLE gives the end of that data region, clamped to
    // `size`. For example, data at 0..1 MiB and 9..10 MiB of a 10 MiB file gives {(0, 1M), (9M,
    // 10M)}.
    for (off_t offset = 0; offset < size;) {
        const off_t data = ::lseek(fd, offset, SEEK_DATA);
        if (data < 0)
            break;
        const off_t hole = std::min(::lseek(fd, data, SEEK_HOLE), size);
        regions.emplace_back(data, hole);
        offset = hole;
    }
    return regions;
}

bool SameBytes(int a, int b, off_t from, off_t to)
{
    // Two 1 MiB buffers per call; each range is compared in chunks of at most that size.
    std::vector<char> x(1u << 20), y(1u << 20);
    for (off_t offset = from; offset < to;) {
        const size_t length = static_cast<size_t>(std::min<off_t>(to - offset, static_cast<off_t>(x.size())));
        // A short read or a failed read counts as different bytes.
        if (::pread(a, x.data(), length, offset) != static_cast<ssize_t>(length)
            || ::pread(b, y.data(), length, offset) != static_cast<ssize_t>(length)
            || std::memcmp(x.data(), y.data(), length) != 0)
            return false;
        offset += static_cast<off_t>(length);
    }
    return true;
}

std::vector<std::string> SortedNames(const std::string& path)
{
    std::vector<std::string> names;
    // A directory that cannot be opened yields no names, so its children are absent from the
    // manifest.
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    // Sorting fixes the walk order, so the name recorded in sameFileAs is the same for equal
    // trees.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const EntryFacts& f)
{
    // snprintf cuts the line at 255 bytes; the link target is not part of it.
    char line[256];
    std::snprintf(line, sizeof line, "mode %o owner %u:%u size %lld blocks %lld links %lu mtime %lld.%09ld%s%s",
                  f.mode, f.uid, f.gid, static_cast<long long>(f.size), static_cast<long long>(f.blocks),
                  static_cast<unsigned long>(f.links), static_cast<long long>(f.modified.tv_sec), f.modified.tv_nsec,
                  f.sameFileAs.empty() ? "" : " same file as ", f.sameFileAs.c_str());
    return line;
}

} // namespace

bool EntryFacts::Matches(const EntryFacts& other, blkcnt_t blockTolerance) const
{
    return mode == other.mode && uid == other.uid && gid == other.gid && size == other.size
           && std::abs(blocks - other.blocks) <= blockTolerance && links == other.links && modified.tv_sec == other.modified.tv_sec
           && modified.tv_nsec == other.modified.tv_nsec && sameFileAs == other.sameFileAs
           && linkTarget == other.linkTarget;
}

TreeManifest TreeManifest::Of(const std::string& top)
{
    TreeManifest manifest;
    // Maps each multiply-linked regular file's device and inode to the first relative path the
    // walk met it under.
    std::map<std::pair<dev_t, ino_t>, std::string> firstName;
    const std::function<void(const std::string&)> walk = [&](const std::string& relative) {
        const std::string path = relative == "." ? top : top + "/" + relative;
        struct stat st {};
        // An entry that cannot be examined is left out, so a comparison reports it as missing or
        // extra.
        if (::lstat(path.c_str(), &st) != 0)
            return;
        EntryFacts facts;
        facts.mode = st.st_mode;
        facts.uid = st.st_uid;
        facts.gid = st.st_gid;
        // Directories get size, blocks and links of zero, so these never make two directories
        // differ.
        facts.size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
        facts.blocks = S_ISDIR(st.st_mode) ? 0 : st.st_blocks;
        facts.links = S_ISDIR(st.st_mode) ? 0 : st.st_nlink;
        // The top's time is zeroed, so it never takes part in a comparison.
        facts.modified = relative == "." ? timespec{} : st.st_mtim;
        if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
            // try_emplace keeps the first path, so only the first name gets an empty sameFileAs.
            // For example, with "a" and "b/c" hard-linked, "a" is walked first, and "b/c" records
            // "a".
            const auto [it, first] = firstName.try_emplace({st.st_dev, st.st_ino}, relative);
            facts.sameFileAs = first ? "" : it->second;
        }
        if (S_ISLNK(st.st_mode)) {
            facts.linkTarget.resize(4096);
            // readlink returns the byte count without a terminator; a failure (-1) becomes an
            // empty target, and longer targets are cut at 4096 bytes.
            facts.linkTarget.resize(static_cast<size_t>(std::max<ssize_t>(0, ::readlink(path.c_str(), facts.linkTarget.data(), 4096))));
        }
        manifest.entries_[relative] = facts;
        // lstat does not follow links, so a link to a directory is recorded but not entered.
        if (S_ISDIR(st.st_mode))
            for (const std::string& name : SortedNames(path))
                walk(relative == "." ? name : relative + "/" + name);
    };
    walk(".");
    return manifest;
}

const EntryFacts* TreeManifest::Find(const std::string& path) const
{
    const auto found = entries_.find(path);
    return found == entries_.end() ? nullptr : &found->second;
}

std::string TreeManifest::Differences(const std::string& top, const TreeManifest& other,
                                      const std::string& otherTop, blkcnt_t blockTolerance) const
{
    std::string report;
    // Map order makes the report sorted by path.
    for (const auto& [path, facts] : entries_) {
        const auto found = other.entries_.find(path);
        if (found == other.entries_.end()) {
            report += "  missing: " + path + "\n";
        } else if (!facts.Matches(found->second, blockTolerance)) {
            report += "  differs: " + path + "\n    expected " + Describe(facts) + "\n    found    " + Describe(found->second) + "\n";
        } else if (S_ISREG(facts.mode) && !SameContents(top + "/" + path, otherTop + "/" + path)) {
            report += "  contents differ: " + path + "\n";
        }
    }
    // A second pass over `other` finds the paths this tree lacks.
    for (const auto& [path, facts] : other.entries_)
        if (!entries_.contains(path))
            report += "  extra: " + path + "\n";
    return report;
}

bool SameContents(const std::string& a, const std::string& b)
{
    const UniqueFd x(::open(a.c_str(), O_RDONLY | O_CLOEXEC)), y(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sx {}, sy {};
    if (!x || !y || ::fstat(x.get(), &sx) != 0 || ::fstat(y.get(), &sy) != 0 || sx.st_size != sy.st_size)
        return false;
    const Regions rx = DataRegions(x.get(), sx.st_size), ry = DataRegions(y.get(), sy.st_size);
    // With different hole layouts, the whole length is read, holes reading as zeros.
    if (rx != ry)
        return SameBytes(x.get(), y.get(), 0, sx.st_size);
    // With the same layout, only data regions are read; an empty file has none and compares equal.
    return std::all_of(rx.begin(), rx.end(), [&](const auto& r) { return SameBytes(x.get(), y.get(), r.first, r.second); });
}

} // namespace virlo::bench
