// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the file-association editor and the launch list. Captions shared with the file
// operations ("Message", "Confirmation Required") and the "Cancel" button are in FileOpsTexts.h.
namespace virlo::texts {

// The window title of AssociationsDialog.
inline constexpr const char* kAssociationsTitle = "File Associations";
// Runs AssociationsDialog::AddNewType, which asks for the type in AddFileTypeDialog.
inline constexpr const char* kAddNewTypeButton = "Add New Type";
// Runs AssociationsDialog::RemoveType.
inline constexpr const char* kRemoveTypeButton = "Remove Type";
// Runs AssociationsDialog::AddNewProgram: the program chooser first, then AddProgramDialog.
inline constexpr const char* kAddNewProgramButton = "Add New Program To List";
// Runs AssociationsDialog::Associate.
inline constexpr const char* kAssociateButton = "Associate With Above Type";
// Runs AssociationsDialog::RemoveProgram, which acts on the associations and not on the launch
// list.
inline constexpr const char* kRemoveProgramButton = "Remove Program From List";
// Runs AssociationsDialog::Help, which opens help context 80.
inline constexpr const char* kHelpButton = "Help";
// The default button of AssociationsDialog; it only calls accept().
inline constexpr const char* kOkButton = "OK";
// The first program entry; the blanks make it sort first.
inline constexpr const char* kNoProgram = "  <<None>>";

// The window title of AddFileTypeDialog.
inline constexpr const char* kAddFileTypeTitle = "Add New File Type";
// The label above AddFileTypeDialog's one field.
inline constexpr const char* kEnterFileTypeLabel = "Enter the file type here:";

// The window title of AddProgramDialog.
inline constexpr const char* kAddProgramTitle = "Add Program To Associations List";
// The row label of AddProgramDialog's editable name field.
inline constexpr const char* kShorthandNameLabel = "Shorthand Name:";
// The row label of the read-only path field, which shows the chosen program.
inline constexpr const char* kProgramLabel = "Program:";
// The text of the check box that sets the form's canOpen.
inline constexpr const char* kCanOpenBox = "Program can open this type";
// The text of the check box that sets the form's canPrint.
inline constexpr const char* kCanPrintBox = "Program can print file type";

inline constexpr const char* kCannotOpenClasses =
    "VIRLO was not able to open the registration database, possibly because your system has been set up to only "
    "allow the system administrator access.";
inline constexpr const char* kKeyNotAdded =
    "Your new key could not be added to the registration database.  Make sure that your key contains only valid "
    "file characters.";
inline constexpr const char* kPickTypeToRemove =
    "Pick a file type in the selection box at top-left, and then select the Remove Type button.";
// Ends in "-> " so that text following it reads as the type being removed.
inline constexpr const char* kConfirmRemoveTypePrefix =
    "Are you sure that you want to remove the following file type from the registration list?  -> ";
inline constexpr const char* kRemoveFileTypeCaption = "Remove File Type";
inline constexpr const char* kBadShorthandName =
    "The shorthand name should consist of letters and numbers, without spaces.  You can use the period and underline "
    "characters.";
inline constexpr const char* kSelectProgram =
    "Select one of the programs in the list.  This program will be associated with the file type you have selected "
    "at the top.";
inline constexpr const char* kSelectType =
    "Select a file type to associate with this program.  The program will be associated with the type selected in "
    "the top-left list.";
inline constexpr const char* kCannotAccessType =
    "VIRLO was not able to access the registration database for this file type, perhaps because the database is "
    "locked by your system administrator.";
inline constexpr const char* kConfirmRemoveProgram =
    "Are you sure that you want to remove this program from the list of those registered?  The program files will "
    "not be deleted, but you will not be able to associate this program with specific file types.";
// After removing what the desktop's own associations hold: VIRLO cannot change those, it hides them.
inline constexpr const char* kDesktopTypeHiddenPrefix = "The file type ";
// Starts with a space, so it reads on from kDesktopTypeHiddenPrefix and whatever is placed between
// the two.
inline constexpr const char* kDesktopTypeHiddenSuffix =
    " comes from your desktop's file associations, which VIRLO does not change.  VIRLO now hides it: it is no "
    "longer listed here, and VIRLO no longer opens files of this type.  Your desktop's other programs still use it.  "
    "To get your desktop's association back, add the type again with the Add New Type button.";
inline constexpr const char* kDesktopProgramHidden =
    "This program comes from your desktop's file associations, which VIRLO does not change.  VIRLO now hides it: it "
    "is no longer listed here, and VIRLO no longer opens the file types associated with it until you associate them "
    "with another program.  Your desktop's other programs still use it.";

// How the dialog marks what comes from the desktop's associations (shown in italics).
inline constexpr const char* kDesktopKeysNote =
    "Types and programs in italics come from your desktop's file associations, which VIRLO does not change: "
    "removing one here only hides it in VIRLO.";
// The tool tip set by MarkDesktopKey on each italic item, and by ShowTypeMark on the closed type
// list.
inline constexpr const char* kDesktopKeyTip =
    "From your desktop's file associations.  Removing it here hides it in VIRLO; your desktop keeps it.";

// The window title of LaunchDialog.
inline constexpr const char* kLaunchTitle = "Launch Program";
// LaunchDialog's default button.
inline constexpr const char* kLaunchButton = "Launch";
inline constexpr const char* kAddProgramButton = "Add Program";
// The launch list's removal button, kept apart from kRemoveProgramButton of the associations
// dialog.
inline constexpr const char* kRemoveProgramFromLaunchList = "Remove Program";
// Shown by LaunchForm when Launch or RemoveProgram gets no current item.
inline constexpr const char* kSelectFileFromList =
    "You need to select a file from the list before any action can take place.";
// Shown by LaunchForm::RemoveProgram when RemoveEntry returns false: no key holds the path any
// more, or the profile could not be written.
inline constexpr const char* kCannotDeleteLaunchEntry =
    "VIRLO was not able to delete this entry from your VIRLO.INI file, possibly because that file has been damaged.";

// The program chooser of "Add New Program To List" and "Add Program".
inline constexpr const char* kProgramsFilter = "Programs";
inline constexpr const char* kAllFilesFilter = "All Files";
inline constexpr const char* kProgramsDirectory = "/usr/bin";

} // namespace virlo::texts
