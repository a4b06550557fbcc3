// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text that copy, move and delete show, in one place.
namespace virlo::texts {

// These captions title the message boxes; the form's rename and attribute notices use
// kCaptionMessage with a single Ok button.
inline constexpr const char* kCaptionMessage = "Message";
inline constexpr const char* kCaptionConfirmation = "Confirmation Required";
inline constexpr const char* kCaptionUnableToDelete = "Unable to Delete File";

// Both are yes-or-no questions, asked while a transfer runs.
inline constexpr const char* kStopCopy = "Do you want to stop this copy operation?";
inline constexpr const char* kStopMove = "Do you want to stop this move operation?";
inline constexpr const char* kDiskFull =
    "The destination disk does not have room to hold all of the selected data (DOS Disk Full Error.)";
inline constexpr const char* kInvalidName = "The operating system would not allow this file name to be used.";
inline constexpr const char* kReadOnlyDestination =
    "The destination disk or drive is read-only, so file copy and move operations are not possible.";
// Each "stopped" notice says what stays behind: a copy keeps what was copied, a move leaves files
// split between the two directories, and a delete keeps what was deleted.
inline constexpr const char* kCopyStopped =
    "The copy operation was stopped.  The files copied so far stay in the destination directory.";
inline constexpr const char* kMoveStopped =
    "The move operation was stopped.  The files moved so far are in the destination directory; "
    "the others are where they were.";
inline constexpr const char* kDeleteStopped =
    "The delete operation was stopped.  What was deleted so far stays deleted; the rest is still there.";

// These two head a list. The kLeftOut* pieces below start in lower case so that they can follow an
// entry's name, and those ending in ": " take a further detail after them.
inline constexpr const char* kLeftOutOfCopy = "Not everything could be copied:";
inline constexpr const char* kLeftOutOfMove = "Not everything could be moved:";
inline constexpr const char* kLeftOutUnreadable = "left out, because it cannot be read: ";
inline constexpr const char* kLeftOutReadOnlyTarget = "not replaced, because the file in the destination is read-only";
inline constexpr const char* kLeftOutDirectoryInTheWay =
    "not replaced, because a directory of the same name is in the destination";
inline constexpr const char* kLeftOutFileInTheWay = "left out, because a file of the same name is in the destination";
inline constexpr const char* kLeftOutChangedWhileMoved =
    "changed while it was being moved, so the original and the copy are both kept";
inline constexpr const char* kLeftOutSourceNotRemoved = "copied, but the original could not be removed: ";
inline constexpr const char* kLeftOutOtherFileSystem =
    "left where it is, because another file system is mounted there";
// Together these surround a count. "and " + "12" + " more." reads "and 12 more.", closing a list
// that was cut short.
inline constexpr const char* kLeftOutMoreBefore = "and ";
inline constexpr const char* kLeftOutMoreAfter = " more.";
// This gives the same advice as the last sentence of kFilesNotDeleted and kFilesNotTrashed.
inline constexpr const char* kReadOnlyAdvice =
    "Use Ctrl-Right Mouse button to check or change the read-only status of any file or directory.";

// The replacement prompt: a title, the question, and four button labels: replace, cancel, replace
// everything, skip.
inline constexpr const char* kReplaceTitle = "Confirm Replacement Of Old File";
inline constexpr const char* kReplaceText =
    "A copy of this file already exists in the destination directory.  You can write over the old "
    "file, or skip this file.";
inline constexpr const char* kReplaceButton = "OK To Replace";
inline constexpr const char* kCancelButton = "Cancel";
inline constexpr const char* kReplaceAllButton = "Replace All Files Without Confirmation";
inline constexpr const char* kSkipButton = "Skip This File And Continue";

// One confirmation covers a whole directory, the other a selection of files; both stress that
// nothing can be undone.
inline constexpr const char* kConfirmDirectoryDelete =
    "Are you sure that you want to delete the selected directory, and all files and subdirectories?  "
    "This operation cannot be undone.";
inline constexpr const char* kConfirmFilesDelete =
    "Are you sure that want to delete the currently selected files?  This operation cannot be undone.";
inline constexpr const char* kDirectoryNotDeleted =
    "VIRLO was not able to delete this directory and all of its contents.  Check that the directory "
    "chain does not contain currently running applications or network resources.";
// It ends in ":" so that the mounted places can be listed after it.
inline constexpr const char* kDirectoryHoldsOtherFileSystem =
    "VIRLO was not able to delete this directory and all of its contents, because another file system is "
    "mounted inside it.  Nothing on that file system was deleted; unmount it to delete the rest:";
// The same notice follows with only its last sentence changed, for the case of the directory's
// permissions.
inline constexpr const char* kFilesNotDeleted =
    "VIRLO was not able to delete all of the selected files, either because they are read-only or in "
    "use by another program.  Use Ctrl-Right Mouse button to check or change the read-only status of "
    "any file or directory.";
// The same notice when a file could not go because its directory does not let this user remove it.
inline constexpr const char* kFilesNotDeletedPermission =
    "VIRLO was not able to delete all of the selected files, either because they are read-only or in "
    "use by another program.  Check the directory's permissions.";

// The deletion prompt is built in pieces: kAboutToDelete, then kSystemWord, kAndWord or
// kHiddenWord as they apply, then kConfirmThisFile with the file's name after its final ": ".
inline constexpr const char* kDeletionTitle = "Confirm Deletion";
inline constexpr const char* kProceedButton = "Proceed";
inline constexpr const char* kProceedWithoutFurtherButton = "Proceed Without Further Confirmations";
inline constexpr const char* kAboutToDelete = "Your are about to delete a ";
inline constexpr const char* kSystemWord = "SYSTEM ";
inline constexpr const char* kAndWord = "and ";
inline constexpr const char* kHiddenWord = "HIDDEN ";
inline constexpr const char* kConfirmThisFile = " file.  Please confirm you wish to delete this file: ";

// The same texts while deleted files go to the Trash.
inline constexpr const char* kConfirmDirectoryTrash =
    "Are you sure that you want to move the selected directory, and all files and subdirectories, to the Trash?";
// It is the Trash counterpart of kConfirmFilesDelete and drops the warning that nothing can be
// undone.
inline constexpr const char* kConfirmFilesTrash =
    "Are you sure that you want to move the currently selected files to the Trash?";
inline constexpr const char* kTrashStopped =
    "The move to the Trash was stopped.  What was moved so far is in the Trash; the rest is still there.";
// One kept or read-only file keeps the whole directory in place, so nothing of it reaches the
// Trash.
inline constexpr const char* kDirectoryNotTrashed =
    "VIRLO was not able to move this directory to the Trash.  A read-only file, or a hidden or system file "
    "you chose to keep, keeps the whole directory where it is; so does a drive whose Trash cannot be used.";
// Like kDirectoryHoldsOtherFileSystem it ends in ":" for a list of mounted places, but here
// nothing at all was moved.
inline constexpr const char* kDirectoryHoldsOtherFileSystemTrash =
    "VIRLO was not able to move this directory to the Trash, because another file system is mounted inside "
    "it.  Nothing was moved; unmount it first:";
// This and kFilesNotTrashedPermission differ only in their last sentence, as kFilesNotDeleted and
// kFilesNotDeletedPermission do.
inline constexpr const char* kFilesNotTrashed =
    "VIRLO was not able to move all of the selected files to the Trash, either because they are read-only or "
    "their drive has no Trash that can be used.  Use Ctrl-Right Mouse button to check or change the "
    "read-only status of any file or directory.";
inline constexpr const char* kFilesNotTrashedPermission =
    "VIRLO was not able to move all of the selected files to the Trash, either because they are read-only or "
    "their drive has no Trash that can be used.  Check the directory's permissions.";
// It is used like kAboutToDelete, with the same SYSTEM and HIDDEN words between it and
// kConfirmThisFileTrash.
inline constexpr const char* kAboutToTrash = "You are about to move a ";
inline constexpr const char* kConfirmThisFileTrash = " file to the Trash.  Please confirm you wish to move this file: ";

} // namespace virlo::texts
