// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryInformationForm.h"

#include "DriveTree.h"
#include "EntryChanges.h"
#include "FileOpsTexts.h"
#include "InformationText.h"
#include "LaunchTexts.h"
#include "PathFunctions.h"
#include "Prompter.h"

namespace virlo {

// The field starts as the node's path without a trailing separator. The root has no entry, so its
// boxes start all clear.
DirectoryInformationForm::DirectoryInformationForm(DriveTree& tree, const DirectoryNode& node, FileEntry* entry,
                                                   Prompter& prompter)
    : name(WithoutTrailingSeparator(node.path)),
      boxes(entry ? AttributeBoxes::FromAttributes(entry->Attributes()) : AttributeBoxes()),
      tree_(tree),
      node_(node),
      entry_(entry),
      prompter_(prompter)
{
}

int DirectoryInformationForm::NormalFiles() const { return node_.PlainFileCount(); }
std::string DirectoryInformationForm::NormalKiloBytes() const { return KiloBytesText(node_.normalBytes); }
int DirectoryInformationForm::HiddenFiles() const { return node_.hiddenFileCount; }
std::string DirectoryInformationForm::HiddenKiloBytes() const { return KiloBytesText(node_.hiddenFileBytes); }
int DirectoryInformationForm::SystemFiles() const { return node_.systemFileCount; }
std::string DirectoryInformationForm::SystemKiloBytes() const { return KiloBytesText(node_.systemFileBytes); }
int DirectoryInformationForm::Subdirectories() const { return node_.subdirCount; }
int DirectoryInformationForm::HiddenSubdirectories() const { return node_.hiddenSubdirCount; }
int DirectoryInformationForm::SystemSubdirectories() const { return node_.systemSubdirCount; }
std::string DirectoryInformationForm::FreeSpace() const { return FreeSpaceText(node_.path); }

std::string DirectoryInformationForm::FromPath() const
{
    return WithoutTrailingSeparator(tree_.PathOf(entry_));
}

InformationOutcome DirectoryInformationForm::Ok()
{
    // This is the rename source and the target of an attribute change.
    const std::string from = FromPath();
    // A bare name (no leading "/") renames the directory at its own level, not in our working
    // directory.
    const std::string to = WithoutTrailingSeparator(name.starts_with(kSeparator) || name.empty()
                                                        ? name
                                                        : DirectoryPart(from) + name);
    // A rename is judged on its own: the root, an empty target or any errno from RenameEntry shows
    // one message, puts the old path back into the field and leaves the boxes unread.
    if (to != from) {
        if (IsRoot() || to.empty() || RenameEntry(from, to) != 0) {
            prompter_.Message(texts::kCannotRenameDirectory, texts::kCaptionMessage, Prompter::Buttons::Ok,
                              Prompter::Icon::Exclamation);
            name = from;
            return InformationOutcome::RenameFailed;
        }
        // Kept so that RefreshTree can follow the renamed directory.
        renamedFrom_ = from;
        renamedTo_ = to;
        return InformationOutcome::Accept;
    }
    // The root has no entry whose attributes could be compared or set.
    if (IsRoot())
        return InformationOutcome::Reject;
    const uint32_t wanted = boxes.Bits();
    // The comparison is against the entry's attributes as boxes, so only a box the user toggled
    // counts as a change.
    if (wanted == AttributeBoxes::FromAttributes(entry_->Attributes()).Bits())
        return InformationOutcome::Reject;
    if (SetEntryAttributes(from, wanted) != 0) {
        prompter_.Message(texts::kCannotChangeAttributes, texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Exclamation);
        // After a failed change the boxes show the entry's attributes again.
        boxes = AttributeBoxes::FromAttributes(entry_->Attributes());
        return InformationOutcome::AttributesFailed;
    }
    // Reread so that the parent's list shows the attributes the entry really got.
    entry_->ReadFromPath(from);
    return InformationOutcome::Accept;
}

void DirectoryInformationForm::RefreshTree() const
{
    const DirectoryNode* last = tree_.Last();
    // Without a rename, or with no opened directory, the whole tree is read again.
    if (!renamedTo_ || !last) {
        tree_.RereadAll();
        return;
    }
    // Trailing separators keep the prefix test exact: from "/a/b/" does not match a last path of
    // "/a/bc/".
    const std::string from = EnsureTrailingSeparator(renamedFrom_);
    const std::string lastPath = EnsureTrailingSeparator(last->path);
    const std::string root = EnsureTrailingSeparator(tree_.RootPath());
    if (!lastPath.starts_with(from)) {
        tree_.RereadAll(); // the renamed directory was not opened: its box is read again
    } else if (EnsureTrailingSeparator(*renamedTo_).starts_with(root)) {
        // For example, "/a/b" renamed to "/a/x" with "/a/b/c/" open reopens "/a/x/" + "c/", which
        // is "/a/x/c/".
        tree_.OpenPath(EnsureTrailingSeparator(*renamedTo_) + lastPath.substr(from.size()));
    } else {
        // The new path lies outside the tree's root, so the tree cannot follow it.
        tree_.OpenPath(DirectoryPart(renamedFrom_)); // it left the tree: show its old parent
    }
}

} // namespace virlo
