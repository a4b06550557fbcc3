// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DriveTree.h"

#include <optional>
#include <string>

namespace virlo {

// The program's single document: the tree of opened directories and the root path it shows. It is
// never saved or loaded; its title stays "Untitled". A plain class, so the view (which sits below
// the application layer) can hold it.
class CVirloDoc {
public:
    // Reads `rootPath` as the tree's root; with nothing, the mount point of the working directory.
    explicit CVirloDoc(const std::optional<std::string>& rootPath = std::nullopt);

    DriveTree& Tree() { return tree_; }
    const DriveTree& Tree() const { return tree_; }
    const std::string& RootPath() const { return rootPath_; }
    void SetRootPath(const std::string& path) { rootPath_ = path; }

    static constexpr const char* kTitle = "Untitled";

private:
    DriveTree tree_;
    std::string rootPath_;
};

} // namespace virlo
