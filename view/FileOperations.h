// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

#include <memory>

namespace virlo {

class ConfirmDeletionDialog;
class ConfirmReplacementDialog;
class CopyMove;
class CVirloView;
class Deletion;
class FileEntry;
class ProgressDialog;

// Copy, move and delete of the view's selection, with the dialogs they ask through and the
// progress dialog. One object lives as long as the view, so "Replace All" holds for the run. It
// handles the File menu's "&Copy", "&Move" and "&Delete" and serves the mouse and dropped files.
class FileOperations : public CommandTarget {
public:
    explicit FileOperations(CVirloView& view);
    ~FileOperations() override;

    // Copies or moves the selection into the directory of `destination` (none: the tree's root),
    // with the wait cursor. The caller brings the view up to date afterwards (AfterTransfer).
    void CopyInto(const FileEntry* destination);
    void MoveInto(const FileEntry* destination);
    // Copies the local files of a drop's uri-list into the directory of `destination`.
    void CopyDropped(const std::string& uriList, const FileEntry* destination);
    // After a copy or move, whatever its outcome: the selection and the file marks are cleared,
    // the tree is read again and the scene laid out again (with the drawers when they were shown).
    void AfterTransfer();

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

private:
    std::string DestinationPath(const FileEntry* destination) const;
    void Delete();

    CVirloView& view_;
    std::unique_ptr<ConfirmReplacementDialog> replaceDialog_;
    std::unique_ptr<ConfirmDeletionDialog> deletionDialog_;
    std::unique_ptr<ProgressDialog> progress_;
    std::unique_ptr<CopyMove> copyMove_;
    std::unique_ptr<Deletion> deletion_;
};

} // namespace virlo
