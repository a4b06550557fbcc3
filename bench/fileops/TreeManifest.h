// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <sys/stat.h>

namespace virlo::bench {

// What the benchmark checks of every entry of a copied or moved tree: type and permission bits,
// owner, size, allocated blocks, modification time (files and directories alike), link count,
// which names of the tree share one file, and a link's target.
struct EntryFacts {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    off_t size = 0;
    blkcnt_t blocks = 0;
    nlink_t links = 0;
    struct timespec modified {};
    std::string sameFileAs; // the first name (in order) of this file inside the tree, for hard links
    std::string linkTarget;

    // Equal in everything, with allocated blocks apart by at most `blockTolerance` (a file system
    // may spend a block or two on its own bookkeeping of a file's extents).
    bool Matches(const EntryFacts& other, blkcnt_t blockTolerance) const;
};

// The facts of a tree, by path relative to its top ("." for the top itself). Links are not followed.
class TreeManifest {
public:
    static TreeManifest Of(const std::string& top);

    // What differs between this tree, read from `top`, and `other`, read from `otherTop`: one line
    // per entry missing, extra or different, including the contents of regular files; empty when
    // the trees are alike. Directories' allocated blocks and the top's time are left out: they
    // depend on the order of writing, not on the copy.
    std::string Differences(const std::string& top, const TreeManifest& other, const std::string& otherTop,
                            blkcnt_t blockTolerance) const;
    // The facts of one entry; none when it is not there.
    const EntryFacts* Find(const std::string& path) const;

    size_t Size() const { return entries_.size(); }

private:
    std::map<std::string, EntryFacts> entries_;
};

// Whether two regular files hold the same bytes. Where both have the same data regions (the same
// holes), only the data is read, so a sparse file of gigabytes compares in a moment.
bool SameContents(const std::string& a, const std::string& b);

} // namespace virlo::bench
