// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AttributeBoxes.h"
#include "InformationOutcome.h"

#include <string>

namespace virlo {

class DriveTree;
class FileEntry;
class Launcher;
class Prompter;

// The "File Information" dialog's state and its OK and "Start Program" logic for one file entry of
// the tree: what is known about the file, a new name, the attribute boxes.
class FileInformationForm {
public:
    FileInformationForm(const DriveTree& tree, FileEntry& entry, Launcher& launcher, Prompter& prompter);

    std::string name; // editable: a new name in the same directory
    AttributeBoxes boxes;

    std::string ShortName() const; // always "": these file systems keep no short names
    std::string SizeBytes() const;
    std::string SizeKiloBytes() const;
    // The three dates; a missing time gives "" for the last change and "(Not used in FAT file
    // system)" for the other two.
    std::string FileDate() const;
    std::string LastAccessDate() const;
    std::string CreationDate() const;
    // A program or an ".ico" file shows its own name; any other file its type's name or "(No
    // association for this type.)".
    std::string FileType() const;
    // What to show as the icon (Launcher::FileIconName); "" keeps the dialog's default icon.
    std::string IconName() const;

    // OK: a changed name renames the file first (an exact comparison, so a change of letter case
    // is a rename), then changed boxes set the attributes of the file under its new name. Accept
    // when anything changed (the entry is then read again from the disk), Reject when nothing did.
    InformationOutcome Ok();
    // Cancel: Reject, unless an earlier OK renamed the file before the attributes failed; then the
    // entry is read again and the view must refresh (Accept).
    InformationOutcome Cancel();
    // "Start Program": Accept when the file was started; otherwise the message, LaunchFailed.
    InformationOutcome StartProgram();

private:
    std::string FullPath() const;

    FileEntry& entry_;
    Launcher& launcher_;
    Prompter& prompter_;
    std::string directory_; // with its trailing "/"
    std::string currentName_; // the file's name on the disk now
    bool changed_ = false;
};

} // namespace virlo
