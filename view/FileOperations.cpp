// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileOperations.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CommandTable.h"
#include "ConfirmDeletionDialog.h"
#include "ConfirmReplacementDialog.h"
#include "CopyMove.h"
#include "Deletion.h"
#include "DroppedFiles.h"
#include "ProgressDialog.h"

#include <QTimer>

namespace virlo {

// The members are built in the order the header declares them, so both dialogs and the progress
// dialog exist before CopyMove and Deletion are given references to them. The deletion dialog is
// the only one built without the view as its parent.
FileOperations::FileOperations(CVirloView& view)
    : view_(view), replaceDialog_(std::make_unique<ConfirmReplacementDialog>(&view)),
      deletionDialog_(std::make_unique<ConfirmDeletionDialog>(nullptr)),
      progress_(std::make_unique<ProgressDialog>(&view)),
      copyMove_(std::make_unique<CopyMove>(view.GetPrompter(), *replaceDialog_, view.Keys(), *progress_)),
      deletion_(std::make_unique<Deletion>(view.GetPrompter(), *deletionDialog_, view.Keys(), *progress_))
{
}

// The destructor is defaulted here, where the types that are only forward-declared in the header
// are complete, so each unique_ptr can delete its object.
FileOperations::~FileOperations() = default;

// A null destination stands for the tree's root box, so it maps to the document's root path rather
// than to a tree entry.
std::string FileOperations::DestinationPath(const FileEntry* destination) const
{
    const DriveTree& tree = view_.Document().Tree();
    return destination ? tree.PathOf(destination) : view_.Document().RootPath();
}

// The busy state brackets only the transfer itself. Clearing the selection and rereading the tree
// is left to AfterTransfer, which the callers run even when nothing was copied.
void FileOperations::CopyInto(const FileEntry* destination)
{
    view_.SetBusy(true);
    copyMove_->CopySelection(view_.Selection(), DestinationPath(destination));
    view_.SetBusy(false);
}

void FileOperations::MoveInto(const FileEntry* destination)
{
    view_.SetBusy(true);
    copyMove_->MoveSelection(view_.Selection(), DestinationPath(destination));
    view_.SetBusy(false);
}

void FileOperations::CopyDropped(const std::string& uriList, const FileEntry* destination)
{
    view_.SetBusy(true);
    CopyDroppedFiles(*copyMove_, uriList, DestinationPath(destination));
    view_.SetBusy(false);
}

// The selection set and the tree's own file marks are two records of the same choice, so both are
// cleared before the tree is read again. The scene is then laid out and drawn at once, without
// waiting for a paint event.
void FileOperations::AfterTransfer()
{
    view_.Selection().Clear();
    view_.Document().Tree().SelectAllFiles(false);
    view_.RereadTree();
    view_.LayOutKeepingDrawers();
    view_.RenderNow();
}

bool FileOperations::HandlesCommand(int id) const
{
    return id == Cmd::Copy || id == Cmd::Move || id == Cmd::Delete;
}

// Delete depends only on the selection. Copy and Move share one test against the current
// directory's path, or the root path when there is no current directory.
bool FileOperations::IsCommandEnabled(int id) const
{
    if (id == Cmd::Delete)
        return Deletion::CanDelete(view_.Selection());
    return CopyMove::CanCopyOrMove(view_.Selection(), DestinationPath(view_.CurrentDirectory()));
}

// Copy and Move always target the current directory. AfterTransfer follows whatever the outcome,
// so the selection is cleared even after a failure.
void FileOperations::OnCommand(int id)
{
    switch (id) {
    case Cmd::Copy:
        CopyInto(view_.CurrentDirectory());
        AfterTransfer();
        break;
    case Cmd::Move:
        MoveInto(view_.CurrentDirectory());
        AfterTransfer();
        break;
    case Cmd::Delete: Delete(); break;
    default: break;
    }
}

void FileOperations::Delete()
{
    const DeleteOutcome outcome =
        deletion_->DeleteSelection(view_.Selection(), view_.Document().Tree(), view_.CurrentDirectory(),
                                   view_.GetSettings());
    // When the deletion did not run, the view is left exactly as it was.
    if (!outcome.ran)
        return;
    // Deleting a directory rebuilds the tree. On success the camera goes Home; on failure it stays
    // put and the new layout is only drawn.
    if (outcome.directory) {
        // The tree was read anew from its root: the old current directory is gone with it.
        view_.SetCurrentDirectory(nullptr);
        view_.LayOutAgain();
        deletion_->ShowOutcomeMessage(outcome);
        if (outcome.succeeded) {
            view_.Home();
            view_.PlaySoundEffect(view_.GetSettings().deleteSound);
        } else {
            view_.RenderNow();
        }
        return;
    }
    if (outcome.filesNotice)
        QTimer::singleShot(0, &view_, [this] { deletion_->ShowFilesNotice(); });
    if (outcome.succeeded)
        view_.PlaySoundEffect(view_.GetSettings().deleteSound);
    // The layout and drawing come before the outcome message, so the picture behind the message
    // already lacks the deleted files.
    view_.LayOutKeepingDrawers();
    view_.RenderNow();
    deletion_->ShowOutcomeMessage(outcome);
}

} // namespace virlo
