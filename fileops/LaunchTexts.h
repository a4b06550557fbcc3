// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of launching, dropping, creating directories and the information dialogs.
namespace virlo::texts {

// Shown by Launcher::ShowNeedAssociation with caption kCaptionMessage and an information icon,
// when a document's type has no usable open command.
inline constexpr const char* kNeedAssociation =
    "You will need to make an assoication between a program and this file type to lauch the program.  "
    "Use the File/Associations menu item.";
// Launcher::LaunchFileOrExplain appends the program path, decoded from the file-name encoding, and
// a period; the trailing space keeps them apart.
inline constexpr const char* kStartFailedPrefix = "VIRLO could not start the program ";
// A question put before files are copied into the directory under the drop point; the wording
// covers one file or several.
inline constexpr const char* kConfirmDropOut =
    "Are you sure that you want to copy the selected file(s) to the directory under the drop point?";

// Title and labels of the create-directory dialog.
inline constexpr const char* kCreateDirectoryTitle = "Create Directory";
inline constexpr const char* kCreateNewDirectoryLabel = "Create New Directory:";
inline constexpr const char* kParentDirectoryLabel = "Selected (Parent) Directory:";
// One message covers both causes it names; it does not tell which one happened.
inline constexpr const char* kCreateDirectoryFailed =
    "VIRLO could not create this directory, either because the name contains invalid charactors, or "
    "because the directory already exists.";

// Titles and field labels of the file and directory information dialogs.
inline constexpr const char* kFileInformationTitle = "File Information";
inline constexpr const char* kDirectoryInformationTitle = "Directory Information";
inline constexpr const char* kNameLabel = "Name:";
inline constexpr const char* kDosNameLabel = "Alternative (DOS) File Name";
inline constexpr const char* kSizeBytesLabel = "File Size in Bytes";
inline constexpr const char* kSizeKLabel = "File Size in K Bytes";
inline constexpr const char* kFileDateLabel = "File Date (Last change)";
inline constexpr const char* kLastAccessLabel = "Last Access Date";
inline constexpr const char* kCreationLabel = "File Creation Date";
inline constexpr const char* kFileTypeLabel = "File Type";
inline constexpr const char* kIconLabel = "Icon";
inline constexpr const char* kStartProgramButton = "Start Program";
// Display text in virlo::texts, not the number virlo::kNoFileTime that FileTimeText compares
// against; the two names live in different namespaces.
inline constexpr const char* kNoFileTime = "(Not used in FAT file system)";
inline constexpr const char* kNoAssociation = "(No association for this type.)";
inline constexpr const char* kNormalFilesLabel = "Normal Files:";
inline constexpr const char* kHiddenFilesLabel = "Hidden Files:";
inline constexpr const char* kSystemFilesLabel = "System Files:";
inline constexpr const char* kSubdirectoriesLabel = "Sub -Directories:";
inline constexpr const char* kHiddenSubdirectoriesLabel = "Number of Hidden Sub-Directories:";
inline constexpr const char* kSystemSubdirectoriesLabel = "Number of System Sub-Directories:";
inline constexpr const char* kFreeSpaceLabel = "Free Space:";

// Goes with InformationOutcome::RenameFailed for a file; the dialog stays open after it.
inline constexpr const char* kCannotRenameFile =
    "VIRLO cannot rename this file.  The file may be in use, or another file by the same name may exist "
    "in this directory, or the new name contains characters not supported by the operating system for "
    "file names.";
// Goes with InformationOutcome::AttributesFailed, whose boxes are set back from the entry, which
// is what "All values have been reset" tells the user.
inline constexpr const char* kCannotChangeAttributes =
    "VIRLO could not change the file attirbutes to those specified, possibly because the opperating "
    "system does not allow this change.  All values have been reset.";
// The directory counterpart of kCannotRenameFile, also shown with RenameFailed.
inline constexpr const char* kCannotRenameDirectory =
    "VIRLO could not rename the directory, possibly because this directory name already exists at this "
    "level in the directory chain.";

} // namespace virlo::texts
