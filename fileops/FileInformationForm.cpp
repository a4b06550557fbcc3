// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileInformationForm.h"

#include "DriveTree.h"
#include "EntryChanges.h"
#include "FileOpsTexts.h"
#include "InformationText.h"
#include "LaunchTexts.h"
#include "Launcher.h"
#include "PathFunctions.h"
#include "ProgramFile.h"
#include "Prompter.h"

namespace virlo {

// directory_ is taken once from the entry's place in the tree and ends in a separator, so FullPath
// is a plain join with currentName_. Because name and currentName_ start equal, Ok sees no rename
// until name is edited.
FileInformationForm::FileInformationForm(const DriveTree& tree, FileEntry& entry, Launcher& launcher,
                                         Prompter& prompter)
    : name(entry.Name()),
      boxes(AttributeBoxes::FromAttributes(entry.Attributes())),
      entry_(entry),
      launcher_(launcher),
      prompter_(prompter),
      directory_(EnsureTrailingSeparator(DirectoryPart(tree.PathOf(&entry)))),
      currentName_(entry.Name())
{
}

std::string FileInformationForm::FullPath() const
{
    return directory_ + currentName_;
}

std::string FileInformationForm::ShortName() const
{
    return entry_.ShortName();
}

std::string FileInformationForm::SizeBytes() const
{
    return std::to_string(entry_.Size());
}

std::string FileInformationForm::SizeKiloBytes() const
{
    return KiloBytesText(entry_.Size());
}

std::string FileInformationForm::FileDate() const
{
    // Unlike the other two dates, a missing last-write time falls back to an empty text rather
    // than kNoFileTime.
    return FileTimeText(entry_.Facts().lastWriteTime).value_or("");
}

std::string FileInformationForm::LastAccessDate() const
{
    return FileTimeText(entry_.Facts().lastAccessTime).value_or(texts::kNoFileTime);
}

std::string FileInformationForm::CreationDate() const
{
    return FileTimeText(entry_.Facts().creationTime).value_or(texts::kNoFileTime);
}

std::string FileInformationForm::FileType() const
{
    // This uses currentName_, the name on disk now, not the still unsaved edit in name.
    if (IsProgramFile(FullPath()) || Launcher::IsIconFile(FullPath()))
        return currentName_;
    return launcher_.FileTypeName(FullPath()).value_or(texts::kNoAssociation);
}

std::string FileInformationForm::IconName() const
{
    return launcher_.FileIconName(FullPath());
}

InformationOutcome FileInformationForm::Ok()
{
    // The check rejects an empty name, one holding "/", and "." or "..": each would reach another
    // entry or none rather than rename this one in directory_.
    if (name != currentName_) {
        // A "/" would move the file elsewhere; it is no character of a name.
        const bool valid = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        if (!valid || RenameEntry(FullPath(), directory_ + name) != 0) {
            prompter_.Message(texts::kCannotRenameFile, texts::kCaptionMessage, Prompter::Buttons::Ok,
                              Prompter::Icon::Information);
            // currentName_ is left as it was, so a later OK renames from the same old path.
            return InformationOutcome::RenameFailed;
        }
        // currentName_ changes before the attributes are set, so SetEntryAttributes reaches the
        // file under its new name through FullPath.
        currentName_ = name;
        // changed_ is set at once, so a later failure of the attributes still leads, through
        // Cancel, to the entry being read again.
        changed_ = true;
    }
    // The boxes are compared with the entry's attributes, which stay as first read until Cancel
    // reads the entry again, so boxes left untouched cause no call.
    if (boxes.Bits() != AttributeBoxes::FromAttributes(entry_.Attributes()).Bits()) {
        if (SetEntryAttributes(FullPath(), boxes.Bits()) != 0) {
            prompter_.Message(texts::kCannotChangeAttributes, texts::kCaptionMessage, Prompter::Buttons::Ok,
                              Prompter::Icon::Exclamation);
            // The boxes fall back to the attributes the entry holds, so a second OK does not retry
            // the refused change.
            boxes = AttributeBoxes::FromAttributes(entry_.Attributes());
            return InformationOutcome::AttributesFailed;
        }
        changed_ = true;
    }
    // Ok ends through Cancel, so the choice between Accept and Reject, and the fresh read, live in
    // one place.
    return Cancel();
}

InformationOutcome FileInformationForm::Cancel()
{
    if (!changed_)
        return InformationOutcome::Reject;
    // The entry is read through FullPath, under the current name, so a renamed file is found at
    // its new path.
    entry_.ReadFromPath(FullPath());
    return InformationOutcome::Accept;
}

InformationOutcome FileInformationForm::StartProgram()
{
    return launcher_.LaunchFileOrExplain(FullPath(), prompter_) ? InformationOutcome::Accept
                                                                 : InformationOutcome::LaunchFailed;
}

} // namespace virlo
