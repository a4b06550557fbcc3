// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

class MergedClasses;
class Prompter;
struct AddProgramForm;

// The state and the buttons of "File Associations", the editor of the file classes:
//  - the file types: every key whose name begins with "." (".txt"), sorted without regard to case;
//  - the programs: the program types (keys not beginning with ".") that have an open or a print
//    command, each shown as its entry text: description + " (" + open command + ")", or
//    description + "  (" + print command + ")" when it has only a print command; "  <<None>>"
//    first, the others sorted without regard to case;
//  - the edit line of the program list (the chosen or typed entry) and the description of the
//    chosen type's program.
// Every change is written to the store of the classes at once; the desktop's own associations are
// never written: removing one of their keys hides it (MergedClasses::RemoveKey), which the user is
// told. Every message goes through the prompter; the form keeps no copy of the classes between
// calls, so the lists always show the store as it is after a change.
class AssociationsForm {
public:
    AssociationsForm(MergedClasses& classes, Prompter& prompter);

    // Reads both lists afresh (on opening and after every change); no type is chosen afterwards, the
    // description is empty and "  <<None>>" is the chosen program. When the store cannot be read,
    // the message "VIRLO was not able to open the registration database, ..." and both lists empty.
    void Fill();
    // Called at the end of every Fill, so that a dialog shows the new lists before a message that
    // follows a change (a removal's message speaks of the lists as they are after it).
    void OnFilled(std::function<void()> listener) { onFilled_ = std::move(listener); }

    const std::vector<std::string>& Types() const { return types_; }
    // The entry texts, "  <<None>>" first (empty only when the store could not be read).
    std::vector<std::string> ProgramEntries() const;
    // Whether the listed type at `index` of Types(), or the program entry at `index` of
    // ProgramEntries() ("  <<None>>" is not), comes from the desktop's associations: removing it
    // only hides it in this program. False for an index out of range.
    bool IsDesktopType(int index) const;
    bool IsDesktopProgram(int index) const;
    // The chosen type as listed; "" for none.
    const std::string& SelectedType() const { return selectedType_; }
    // The description of the chosen type's program ("" when it has none, or no type is chosen).
    const std::string& Description() const { return description_; }
    // Index into ProgramEntries() of the chosen entry; -1 for none.
    int SelectedProgram() const { return selectedProgram_; }
    // The program list's edit line.
    const std::string& ProgramText() const { return programText_; }

    // Choosing a type: shows its program's description and chooses that program's entry, or
    // "  <<None>>" when the program has no description or is not listed.
    void SelectType(const std::string& type);
    // Choosing an entry puts its text into the edit line.
    void SelectProgram(int index);
    // Typing into the edit line (the chosen entry stays).
    void SetProgramText(const std::string& text) { programText_ = text; }

    // "Add New Type", after the "Add New File Type" dialog's OK: a period is put in front unless
    // the text (without surrounding blanks) begins with one, and the type is created ("doc" and
    // ".doc" both make ".doc"); a type the user had removed from the desktop's comes back. Then the
    // lists are filled again and the new type is chosen. Empty text does nothing. A name that can
    // be no file type (no character after the period, a "/", a "\", a second ".", a control
    // character) or a store that cannot be written: "Your new key could not be added ...".
    void AddNewType(const std::string& text);
    // "Remove Type": asks first; on OK the type disappears (the desktop's is hidden, with a message
    // saying so) and the lists are filled again.
    void RemoveType();
    // "Add New Program To List", after the "Add Program To Associations List" dialog's valid OK:
    // the program type named by the shorthand gets "<program> %1" as its open command when it can
    // open, "<program> /p %1" as its print command when it can print, and the shorthand as its
    // description unless it has one already, so it can be associated at once. The program path is
    // quoted in the commands when it needs to be. Then the lists are filled again, with the type
    // that was chosen still chosen and the new program's entry chosen, ready for "Associate". False
    // (with the message "Your new key could not be added ...") when the store could not be written.
    bool AddProgram(const AddProgramForm& program);
    // "Associate With Above Type": the chosen type's program becomes the program of the edit
    // line's entry; then the lists are filled again and the type is chosen again.
    void Associate();
    // "Remove Program From List": asks first; on OK the program type of the edit line's entry
    // disappears with its commands (the desktop's is hidden, with a message saying so). The types
    // that named it stay listed. Then the lists are filled again.
    void RemoveProgram();

    // Whether `key` can name a file type: "." and at least one more character, none of them "/",
    // "\", "." or a control character, at most 255 bytes.
    static bool IsValidTypeKey(const std::string& key);

private:
    struct ProgramEntry {
        std::string text;
        std::string programType;
        bool fromDesktop = false;
    };

    // The entry text of a program type; nothing when it has neither an open nor a print command.
    std::optional<std::string> EntryTextOf(const std::string& programType) const;
    // The program type an entry text stands for: the listed entry with exactly this text, else
    // the first program type whose description is the text before its last "(" (without the
    // blanks before it), ignoring case. Nothing when none matches.
    std::optional<std::string> ProgramTypeOfEntry(const std::string& text) const;
    // The edit line's entry is one that can be associated or removed; otherwise the message
    // "Select one of the programs in the list. ..." and false.
    bool CheckProgramText();
    void Show(const char* text, const char* caption = nullptr) const;

    MergedClasses& classes_;
    Prompter& prompter_;
    std::function<void()> onFilled_;
    bool readable_ = false;
    std::vector<std::string> types_;
    std::vector<bool> desktopTypes_; // parallel to types_
    std::vector<ProgramEntry> programs_; // without "  <<None>>"
    std::string selectedType_;
    std::string description_;
    int selectedProgram_ = -1;
    std::string programText_;
};

} // namespace virlo
