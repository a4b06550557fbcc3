// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

class Prompter;

// The fields of "Add Program To Associations List": the shorthand name (the program type's key
// name), the chosen program's path (shown, not editable), and whether the program opens and
// prints files of the types associated with it.
struct AddProgramForm {
    std::string shorthandName;
    std::string programPath;
    bool canOpen = true;
    bool canPrint = false;

    // The fields for a program just chosen: the suggested shorthand name, open ticked, print clear.
    static AddProgramForm ForProgram(const std::string& programPath);

    // What the shorthand name field suggests for a program: its file name up to the first ".",
    // with every character a shorthand name cannot hold (a blank, "-", "+") turned into "_", so
    // that "/usr/bin/gnome-text-editor" suggests "gnome_text_editor" and "/usr/bin/vim" "vim".
    static std::string SuggestedShorthand(const std::string& programPath);
    // At least two characters, each a letter (A-Z, a-z), a digit, "." or "_", and not beginning
    // with "." (a key beginning with "." is a file type, not a program).
    static bool IsValidShorthand(const std::string& name);

    // OK: true when the shorthand name is valid; otherwise the shorthand message, and the dialog
    // stays open with the values entered.
    bool Accept(Prompter& prompter) const;
};

} // namespace virlo
