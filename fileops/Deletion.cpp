// SPDX-License-Identifier: GPL-3.0-or-later
#include "Deletion.h"

#include "DeletionPrompt.h"
#include "DirectoryEntries.h"
#include "DirectoryHandle.h"
#include "DriveTree.h"
#include "FileOpsTexts.h"
#include "FileTransfer.h"
#include "FindData.h"
#include "KeyState.h"
#include "OperationProgress.h"
#include "ProgressScope.h"
#include "Prompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "TrashCan.h"
#include "WorkTally.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// Keeps the working directory out of the tree being removed.
void LeaveForRoot()
{
    // The process's working directory is moved away so it cannot be the directory about to be
    // removed; a failed chdir is ignored and the removal is tried anyway.
    if (::chdir("/") != 0)
        return;
}

// A removal refused by the file system's permissions (the directory's, as a file that is not
// read-only was refused), rather than by the file's own read-only attribute.
bool DeniedByPermissions(const std::string& path, int error)
{
    // Only refusal errors can point at permissions; any other error, or the -1 that a failed
    // directory gives, answers false.
    if (error != EACCES && error != EPERM && error != EROFS)
        return false;
    struct stat st {};
    // lstat judges a link itself: a link, or a file whose owner write bit is set, was not refused
    // as read-only, so its directory refused it.
    return ::lstat(path.c_str(), &st) == 0 && (S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR));
}

// The quick count of the files ahead, for the progress dialog. A move to the Trash takes each
// path in one step.
void CountWork(OperationProgress& progress, const std::vector<std::string>& paths, bool trashing)
{
    // A move to the Trash takes each listed path in one step, so the total is just the number of
    // paths, with no walk through the trees.
    if (trashing) {
        progress.SetTotal(paths.size(), 0);
        return;
    }
    // The tally's callback hands the running file count to the progress dialog while the walk goes
    // on.
    WorkTally tally(WorkTally::Purpose::Delete, std::nullopt,
                    [&](const WorkTally::Totals& so) { return progress.Counting(so.files, 0); });
    tally.AddAll(paths); // a Cancel meanwhile stays for the first stop check
    progress.SetTotal(tally.Result().files, 0);
}

bool Confirmed(Prompter& prompter, const char* question)
{
    // Only Yes confirms; No or any other answer counts as a refusal.
    return prompter.Message(question, texts::kCaptionConfirmation, Prompter::Buttons::YesNo,
                            Prompter::Icon::Question)
           == Prompter::Answer::Yes;
}

} // namespace

Deletion::Deletion(Prompter& prompter, DeletionPrompt& deletionPrompt, const KeyState& keys,
                   OperationProgress& progress)
    : prompter_(prompter), deletionPrompt_(deletionPrompt), keys_(keys), progress_(progress)
{
}

Deletion::~Deletion() = default;

bool Deletion::CanDelete(const SelectionSet& selection)
{
    return selection.FileCount() > 0 || (selection.directorySelected && !selection.driveSelected);
}

DeleteOutcome Deletion::DeleteSelection(SelectionSet& selection, DriveTree& tree, FileEntry* currentDirectory,
                                        const Settings& settings)
{
    // Returned untouched (ran false) when Delete is disabled or the question is answered No.
    DeleteOutcome outcome;
    if (!CanDelete(selection))
        return outcome;
    // Per-command state is reset here; the hidden/system question is re-armed by DeleteTree
    // instead.
    stopped_ = false;
    otherFileSystems_.clear();
    // trashing_ must be set before any Text() call below chooses between delete and Trash wording.
    trashing_ = settings.trash == 1;
    if (selection.directorySelected) {
        if (settings.dirDel == 1
            && !Confirmed(prompter_, Text(texts::kConfirmDirectoryDelete, texts::kConfirmDirectoryTrash)))
            return outcome;
        outcome.ran = outcome.directory = true;
        outcome.succeeded = RunCounted({selection.selectedDirectory}, [&] { return DeleteSelectedDirectory(selection); });
        outcome.stopped = stopped_;
        outcome.otherFileSystems = otherFileSystems_;
        // The tree goes back to its root whether or not the directory went.
        tree.ResetToRoot(tree.RootPath());
        if (outcome.succeeded)
            selection.Clear();
        return outcome;
    }
    if (settings.fileDel == 1 && !Confirmed(prompter_, Text(texts::kConfirmFilesDelete, texts::kConfirmFilesTrash)))
        return outcome;
    outcome.ran = true;
    // Reset only for a file list, the only case whose notice reads it.
    deniedByPermissions_ = false;
    outcome.succeeded = RunCounted(selection.paths, [&] { return DeleteSelectedFiles(selection, tree); });
    outcome.stopped = stopped_;
    outcome.otherFileSystems = otherFileSystems_;
    if (!outcome.succeeded) {
        // After a stop, the stop message is shown instead of the files notice.
        outcome.filesNotice = !stopped_;
        tree.SelectAllFiles(false);
    }
    selection.Clear();
    tree.RefreshSummary(currentDirectory);
    return outcome;
}

bool Deletion::RunCounted(const std::vector<std::string>& paths, const std::function<bool()>& work)
{
    // Made here only: a TrashCan touches nothing until its first entry.
    trash_ = trashing_ ? TrashCan::ForUser() : nullptr;
    bool succeeded = false;
    {
        ProgressScope scope(progress_, trashing_ ? OperationProgress::Kind::Trash : OperationProgress::Kind::Delete);
        CountWork(progress_, paths, trashing_);
        succeeded = work();
    }
    trash_.reset(); // writes what the trash keeps about the directories
    return succeeded;
}

bool Deletion::DeleteSelectedFiles(SelectionSet& selection, DriveTree& tree)
{
    bool failed = false;
    std::vector<std::string> deleted;
    std::set<std::string> gone; // a path listed twice is deleted once
    // Walks the paths from last to first and ends at once when a stop was seen.
    for (auto it = selection.paths.rbegin(); it != selection.paths.rend() && !stopped_; ++it) {
        if (StopWanted())
            break;
        // For example, a path listed twice is deleted at its first visit and skipped at the
        // second.
        if (gone.contains(*it))
            continue;
        progress_.StartFile(*it);
        // A directory among the paths goes with its tree, whose files count one by one (or, to the
        // Trash, in one step).
        const bool directory = IsDirectoryPath(*it);
        // A directory's failure yields -1 rather than an errno, so DeniedByPermissions never
        // blames permissions for it.
        const int error = directory ? (DeleteTree(*it, true) ? 0 : -1) : RemoveOrTrashFile(*it);
        // A directory deleted in place counts its files one by one inside DeleteDirectoryAt,
        // matching CountWork; a Trash move or a file counts once here.
        if (!directory || trash_)
            progress_.FinishFile();
        if (error == 0) {
            deleted.push_back(*it);
            gone.insert(*it);
        } else {
            failed = true;
            // Once set, it stays set for the rest of the list.
            deniedByPermissions_ = deniedByPermissions_ || DeniedByPermissions(*it, error);
        }
    }
    // Entries leave the tree only after the loop, so references in the scene stay valid while
    // progress runs the event loop.
    tree.RemoveEntriesByName(deleted);
    selection.RemoveTexts({deleted.begin(), deleted.end()});
    return !failed && !stopped_;
}

bool Deletion::DeleteSelectedDirectory(const SelectionSet& selection)
{
    if (!selection.directorySelected || selection.driveSelected)
        return false;
    return DeleteTree(selection.selectedDirectory, true);
}

bool Deletion::DeleteTree(const std::string& path, bool arm)
{
    // Without `arm`, the current answer holds, so an earlier Proceed Without Further Confirmations
    // stays in force within the command.
    if (arm)
        askHiddenSystem_ = true;
    if (trash_)
        return TrashTree(path);
    std::string name;
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(path, name);
    return parent.IsOpen() && DeleteDirectoryAt(parent, name);
}

bool Deletion::DeleteDirectoryAt(const DirectoryHandle& parent, const std::string& name)
{
    // A mount point inside the tree comes back closed, so this directory fails and its parent
    // fails in turn.
    const DirectoryHandle directory = OwnSubdirectory(parent, name);
    if (!directory.IsOpen())
        return false;
    const auto entries = ReadDirectoryEntries(directory.Fd());
    if (!entries)
        return false;
    for (const DirectoryEntry& entry : *entries) {
        if (StopWanted())
            return false;
        if (entry.IsDirectory()) {
            // The first subdirectory that stays ends this directory too, since it can no longer be
            // emptied.
            if (!DeleteDirectoryAt(directory, entry.name))
                return false;
            continue;
        }
        if (KeptAtItsQuestion(directory, entry))
            continue; // so this directory will stay too
        progress_.StartFile(directory.PathOf(entry.name));
        // Its result is not checked: a file that stays makes the AT_REMOVEDIR unlink below fail,
        // keeping the directory.
        RemoveFileAt(directory.Fd(), entry.name); // one that stays makes the directory's removal fail below
        progress_.FinishFile();
    }
    LeaveForRoot();
    // Removal through the parent's descriptor by name; it fails on a directory that is not empty.
    return ::unlinkat(parent.Fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

DirectoryHandle Deletion::OwnSubdirectory(const DirectoryHandle& parent, const std::string& name)
{
    DirectoryHandle directory = parent.IsOpen() ? parent.Child(name) : DirectoryHandle();
    // The mount point is recorded for the outcome message and a closed handle is returned, so
    // nothing on that file system is touched.
    if (directory.IsOpen() && directory.IsMountedInside(parent)) {
        otherFileSystems_.push_back(directory.Path());
        return {};
    }
    return directory;
}

bool Deletion::KeptAtItsQuestion(const DirectoryHandle& directory, const DirectoryEntry& entry)
{
    const uint32_t attributes = AttributesOf(entry.type, entry.name, 0);
    // The question is asked only while it is armed; Cancel keeps the file, and any other answer
    // lets it go.
    return askHiddenSystem_ && (attributes & (Attribute::Hidden | Attribute::System))
           && !ConfirmSystemHiddenDelete(directory.PathOf(entry.name), attributes);
}

int Deletion::RemoveOrTrashFile(const std::string& path)
{
    if (!trash_)
        return RemoveFile(path);
    // Judged and moved through the same parent descriptor, and only while it is the file judged.
    std::string name;
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(path, name);
    if (!parent.IsOpen())
        return parent.Error();
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW judges a link as itself, never its target.
    if (::fstatat(parent.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // A read-only file is refused with EACCES; since its write bit is clear, DeniedByPermissions
    // then answers false and the read-only notice is shown.
    if (IsReadOnly(st))
        return EACCES;
    // The identity taken from this stat lets the move go ahead only while the name still holds the
    // file that was judged.
    return trash_->MoveToTrash(parent, name, FileId::Of(st), 0);
}

bool Deletion::TrashTree(const std::string& path)
{
    std::string name;
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(path, name);
    const DirectoryHandle directory = OwnSubdirectory(parent, name);
    // Only the directory checked goes, not one put in its place meanwhile (while a question was open).
    uint64_t diskUsage = 0;
    // Every question is asked and every file is checked before anything moves; the directory's
    // identity makes sure only the checked directory goes.
    return directory.IsOpen() && EverythingMayGo(directory, diskUsage)
           && trash_->MoveToTrash(parent, name, directory.Id(), diskUsage) == 0;
}

bool Deletion::EverythingMayGo(const DirectoryHandle& directory, uint64_t& diskUsage)
{
    // st_blocks counts 512-byte units: 8 blocks add 4096 bytes.
    diskUsage += static_cast<uint64_t>(directory.Status().st_blocks) * 512; // as `du -B1` counts
    const auto entries = ReadDirectoryEntries(directory.Fd());
    if (!entries)
        return false;
    for (const DirectoryEntry& entry : *entries) {
        if (StopWanted())
            return false;
        if (entry.IsDirectory()) {
            const DirectoryHandle child = OwnSubdirectory(directory, entry.name);
            if (!child.IsOpen() || !EverythingMayGo(child, diskUsage))
                return false;
            continue;
        }
        // Unlike an in-place delete, which goes on, one kept file here keeps the whole directory
        // where it is.
        if (KeptAtItsQuestion(directory, entry))
            return false;
        struct stat st {};
        // A file whose status cannot be read, or a read-only file, keeps the whole tree as well.
        if (::fstatat(directory.Fd(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || IsReadOnly(st))
            return false;
        diskUsage += static_cast<uint64_t>(st.st_blocks) * 512;
    }
    return true;
}

bool Deletion::ConfirmSystemHiddenDelete(const std::string& path, uint32_t attributes)
{
    const bool system = attributes & Attribute::System;
    const bool hidden = attributes & Attribute::Hidden;
    // For example, a hidden device file gives the opening text, then the system word, the "and"
    // word, the hidden word, the closing text and the path.
    std::string message = Text(texts::kAboutToDelete, texts::kAboutToTrash);
    if (system)
        message += texts::kSystemWord;
    if (system && hidden)
        message += texts::kAndWord;
    if (hidden)
        message += texts::kHiddenWord;
    message += Text(texts::kConfirmThisFile, texts::kConfirmThisFileTrash);
    message += path;
    switch (deletionPrompt_.ConfirmDeletion(message)) {
    case DeletionAnswer::Cancel:
        return false;
    case DeletionAnswer::ProceedWithoutFurtherConfirmations:
        // Disarms the question until the next DeleteTree call with `arm` set.
        askHiddenSystem_ = false;
        return true;
    case DeletionAnswer::Proceed:
        return true;
    }
    // Any other answer value keeps the file.
    return false;
}

void Deletion::ShowFilesNotice()
{
    prompter_.Message(deniedByPermissions_ ? Text(texts::kFilesNotDeletedPermission, texts::kFilesNotTrashedPermission)
                                           : Text(texts::kFilesNotDeleted, texts::kFilesNotTrashed),
                      texts::kCaptionUnableToDelete, Prompter::Buttons::Ok, Prompter::Icon::Stop);
}

void Deletion::ShowOutcomeMessage(const DeleteOutcome& outcome)
{
    // At most one message is shown: a stop comes first, then mounts met inside the tree, then a
    // directory that stayed.
    if (outcome.stopped) {
        prompter_.Message(Text(texts::kDeleteStopped, texts::kTrashStopped), texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Information);
    } else if (!outcome.otherFileSystems.empty()) {
        std::string text = Text(texts::kDirectoryHoldsOtherFileSystem, texts::kDirectoryHoldsOtherFileSystemTrash);
        // A blank line follows the text, then each mount point on a line of its own.
        text += "\n";
        for (const std::string& mountPoint : outcome.otherFileSystems)
            text += "\n" + mountPoint;
        prompter_.Message(text, texts::kCaptionMessage, Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
    } else if (outcome.directory && !outcome.succeeded)
        prompter_.Message(Text(texts::kDirectoryNotDeleted, texts::kDirectoryNotTrashed), texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Exclamation);
}

bool Deletion::StopWanted()
{
    // A Cancel is taken from the dialog, or Escape is held down; stopped_ then stays set until the
    // next DeleteSelection clears it.
    if (progress_.TakeCancel() || keys_.IsDown(KeyState::Key::Escape))
        stopped_ = true;
    return stopped_;
}

} // namespace virlo
