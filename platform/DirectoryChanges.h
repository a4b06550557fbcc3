// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <vector>

namespace virlo {

// A directory renamed or moved: its full paths before and after, without trailing "/".
struct PathRename {
    std::string from;
    std::string to;
};

// What other programs changed in a set of watched directories since it was last looked at.
struct DirectoryChanges {
    std::set<std::string> directories; // watched directories (no trailing "/") whose entries changed
    std::vector<PathRename> renames;    // directories renamed, in the order it happened
    bool everything = false;            // too much to tell apart: every watched directory changed

    bool Empty() const { return directories.empty() && renames.empty() && !everything; }
    // `path` after the renames, in order: a path at or below a renamed directory follows it. A
    // trailing "/" stays as it was.
    std::string Renamed(const std::string& path) const;
};

} // namespace virlo
