// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AttributeBoxes.h"
#include "InformationOutcome.h"

#include <optional>
#include <string>

namespace virlo {

class DirectoryNode;
class DriveTree;
class FileEntry;
class Prompter;

// The "Directory Information" dialog's state and OK logic for one opened directory: its counters,
// the free space of its file system, its full path (editable: a rename) and attribute boxes.
// `entry` is the directory's entry in its parent's list; none for the tree's root.
class DirectoryInformationForm {
public:
    DirectoryInformationForm(DriveTree& tree, const DirectoryNode& node, FileEntry* entry, Prompter& prompter);

    std::string name; // the full path
    AttributeBoxes boxes; // all clear for the root

    int NormalFiles() const;
    std::string NormalKiloBytes() const;
    int HiddenFiles() const;
    std::string HiddenKiloBytes() const;
    int SystemFiles() const;
    std::string SystemKiloBytes() const;
    int Subdirectories() const;
    int HiddenSubdirectories() const;
    int SystemSubdirectories() const;
    std::string FreeSpace() const;
    bool IsRoot() const { return entry_ == nullptr; }

    // OK: a changed path (exact comparison; a trailing "/" aside; a bare name counts as a name in
    // the same parent directory) renames the directory and nothing else is looked at; otherwise
    // changed boxes set its attributes. The tree's root is never renamed: the view would lose what
    // it shows. On a failed rename the field gets the old path back. Accept when something
    // changed, Reject when nothing did.
    InformationOutcome Ok();

    // After Accept, in place of RereadAll: brings the tree up to date, following a renamed
    // directory down the chain of opened directories when it was one of them.
    void RefreshTree() const;

private:
    std::string FromPath() const;

    DriveTree& tree_;
    const DirectoryNode& node_;
    FileEntry* entry_;
    Prompter& prompter_;
    std::string renamedFrom_;
    std::optional<std::string> renamedTo_;
};

} // namespace virlo
