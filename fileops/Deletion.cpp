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
    if (::chdir("/") != 0)
        return;
}

// A removal refused by the file system's permissions (the directory's, as a file that is not
// read-only was refused), rather than by the file's own read-only attribute.
bool DeniedByPermissions(const std::string& path, int error)
{
    if (error != EACCES && error != EPERM && error != EROFS)
        return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR));
}

// The quick count of the files ahead, for the progress dialog.
void CountWork(OperationProgress& progress, const std::vector<std::string>& paths)
{
    WorkTally tally(WorkTally::Purpose::Delete, std::nullopt,
                    [&](const WorkTally::Totals& so) { return progress.Counting(so.files, 0); });
    tally.AddAll(paths); // a Cancel meanwhile stays for the first stop check
    progress.SetTotal(tally.Result().files, 0);
}

bool Confirmed(Prompter& prompter, const char* question)
{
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

bool Deletion::CanDelete(const SelectionSet& selection)
{
    return selection.FileCount() > 0 || (selection.directorySelected && !selection.driveSelected);
}

DeleteOutcome Deletion::DeleteSelection(SelectionSet& selection, DriveTree& tree, FileEntry* currentDirectory,
                                        const Settings& settings)
{
    DeleteOutcome outcome;
    if (!CanDelete(selection))
        return outcome;
    stopped_ = false;
    otherFileSystems_.clear();
    if (selection.directorySelected) {
        if (settings.dirDel == 1 && !Confirmed(prompter_, texts::kConfirmDirectoryDelete))
            return outcome;
        outcome.ran = outcome.directory = true;
        {
            ProgressScope scope(progress_, OperationProgress::Kind::Delete);
            CountWork(progress_, {selection.selectedDirectory});
            outcome.succeeded = DeleteSelectedDirectory(selection);
        }
        outcome.stopped = stopped_;
        outcome.otherFileSystems = otherFileSystems_;
        tree.ResetToRoot(tree.RootPath());
        if (outcome.succeeded)
            selection.Clear();
        return outcome;
    }
    if (settings.fileDel == 1 && !Confirmed(prompter_, texts::kConfirmFilesDelete))
        return outcome;
    outcome.ran = true;
    deniedByPermissions_ = false;
    {
        ProgressScope scope(progress_, OperationProgress::Kind::Delete);
        CountWork(progress_, selection.paths);
        outcome.succeeded = DeleteSelectedFiles(selection, tree);
    }
    outcome.stopped = stopped_;
    outcome.otherFileSystems = otherFileSystems_;
    if (!outcome.succeeded) {
        outcome.filesNotice = !stopped_;
        tree.SelectAllFiles(false);
    }
    selection.Clear();
    tree.RefreshSummary(currentDirectory);
    return outcome;
}

bool Deletion::DeleteSelectedFiles(SelectionSet& selection, DriveTree& tree)
{
    bool failed = false;
    std::vector<std::string> deleted;
    std::set<std::string> gone; // a path listed twice is deleted once
    for (auto it = selection.paths.rbegin(); it != selection.paths.rend() && !stopped_; ++it) {
        if (StopWanted())
            break;
        if (gone.contains(*it))
            continue;
        progress_.StartFile(*it);
        // A directory among the paths goes with its tree, whose files count one by one.
        const bool directory = IsDirectoryPath(*it);
        const int error = directory ? (DeleteTree(*it, true) ? 0 : -1) : RemoveFile(*it);
        if (!directory)
            progress_.FinishFile();
        if (error == 0) {
            deleted.push_back(*it);
            gone.insert(*it);
        } else {
            failed = true;
            deniedByPermissions_ = deniedByPermissions_ || DeniedByPermissions(*it, error);
        }
    }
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
    if (arm)
        askHiddenSystem_ = true;
    std::string name;
    const DirectoryHandle parent = DirectoryHandle::OpenParentOf(path, name);
    return parent.IsOpen() && DeleteDirectoryAt(parent, name);
}

bool Deletion::DeleteDirectoryAt(const DirectoryHandle& parent, const std::string& name)
{
    const DirectoryHandle directory = parent.Child(name);
    if (!directory.IsOpen())
        return false;
    if (directory.IsMountedInside(parent)) {
        otherFileSystems_.push_back(directory.Path());
        return false;
    }
    const auto entries = ReadDirectoryEntries(directory.Fd());
    if (!entries)
        return false;
    for (const DirectoryEntry& entry : *entries) {
        if (StopWanted())
            return false;
        if (entry.IsDirectory()) {
            if (!DeleteDirectoryAt(directory, entry.name))
                return false;
            continue;
        }
        const uint32_t attributes = AttributesOf(entry.type, entry.name, 0);
        if (askHiddenSystem_ && (attributes & (Attribute::Hidden | Attribute::System))
            && !ConfirmSystemHiddenDelete(directory.PathOf(entry.name), attributes))
            continue; // kept, so this directory will stay too
        progress_.StartFile(directory.PathOf(entry.name));
        RemoveFileAt(directory.Fd(), entry.name); // one that stays makes the directory's removal fail below
        progress_.FinishFile();
    }
    LeaveForRoot();
    return ::unlinkat(parent.Fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

bool Deletion::ConfirmSystemHiddenDelete(const std::string& path, uint32_t attributes)
{
    const bool system = attributes & Attribute::System;
    const bool hidden = attributes & Attribute::Hidden;
    std::string message = texts::kAboutToDelete;
    if (system)
        message += texts::kSystemWord;
    if (system && hidden)
        message += texts::kAndWord;
    if (hidden)
        message += texts::kHiddenWord;
    message += texts::kConfirmThisFile;
    message += path;
    switch (deletionPrompt_.ConfirmDeletion(message)) {
    case DeletionAnswer::Cancel:
        return false;
    case DeletionAnswer::ProceedWithoutFurtherConfirmations:
        askHiddenSystem_ = false;
        return true;
    case DeletionAnswer::Proceed:
        return true;
    }
    return false;
}

void Deletion::ShowFilesNotice()
{
    prompter_.Message(deniedByPermissions_ ? texts::kFilesNotDeletedPermission : texts::kFilesNotDeleted,
                      texts::kCaptionUnableToDelete, Prompter::Buttons::Ok, Prompter::Icon::Stop);
}

void Deletion::ShowOutcomeMessage(const DeleteOutcome& outcome)
{
    if (outcome.stopped) {
        prompter_.Message(texts::kDeleteStopped, texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Information);
    } else if (!outcome.otherFileSystems.empty()) {
        std::string text = texts::kDirectoryHoldsOtherFileSystem;
        text += "\n";
        for (const std::string& mountPoint : outcome.otherFileSystems)
            text += "\n" + mountPoint;
        prompter_.Message(text, texts::kCaptionMessage, Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
    } else if (outcome.directory && !outcome.succeeded)
        prompter_.Message(texts::kDirectoryNotDeleted, texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Exclamation);
}

bool Deletion::StopWanted()
{
    if (progress_.TakeCancel() || keys_.IsDown(KeyState::Key::Escape))
        stopped_ = true;
    return stopped_;
}

} // namespace virlo
