// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

class Prompter;

// The "Create Directory" dialog's state: the new directory's name (typed) under a parent directory
// (shown, not editable). The view gives the parent: the directory selected last, or the root.
class CreateDirectoryForm {
public:
    static constexpr int kMaxNameLength = 255;

    explicit CreateDirectoryForm(std::string parentPath) : parentPath_(std::move(parentPath)) {}

    std::string name; // the kernel's bytes

    const std::string& ParentPath() const { return parentPath_; }
    // The parent with the name appended.
    std::string NewPath() const;

    // OK: creates the directory. True ends the dialog with OK; false (the directory exists, or the
    // name is refused) has shown the creation message and the dialog stays open.
    bool Ok(Prompter& prompter);

private:
    std::string parentPath_;
};

} // namespace virlo
