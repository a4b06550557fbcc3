// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virlo {

// The command line of a desktop entry's Exec key, which the open commands of the file classes
// share ("/usr/bin/viewer %1", "flatpak run org.example.App @@ %F @@"). It is never handed to a
// shell: it becomes an argument vector, and a file always becomes exactly one argument.
//
// Syntax, as freedesktop.org desktop entries define it and common launchers read it:
//  - Arguments are separated by blanks (space, tab, line feed).
//  - "..." quotes an argument in whole; inside, a backslash before ", `, $ or \ stands for that
//    character and a backslash before anything else is kept. '...' quotes without escapes.
//    Outside quotes a backslash stands for the character after it.
//  - Quoting is undone first; then "%" starts a field code anywhere in the argument:
//    %f %u, and %1 (the placeholder of the file classes): the file;
//    %F %U: the file, as an argument on its own;
//    %i: "--icon" and the icon as two arguments (none without an icon), on its own;
//    %c: the application's name; %k: the entry's location; %%: a "%".
//    The deprecated %d %D %n %N %v %m are dropped; an argument made of nothing else disappears.
//  - The program, the first argument, is plain text: not empty, no field code, no "=".
// Anything else makes the line invalid (Parse gives nothing) and it must not be run: an unclosed
// quote, a backslash at the end, another field code, a "%" at the end of an argument, %F %U or %i
// inside a longer argument, no program.
class ExecLine {
public:
    // What %i, %c and %k stand for: fields of the desktop entry ("" when there is none).
    struct EntryFields {
        std::string icon;
        std::string name;
        std::string location;
    };

    static std::optional<ExecLine> Parse(const std::string& line);

    // The program as written: a path, or a bare name to look up on $PATH.
    const std::string& Program() const;
    // Whether the line names where the file goes (%f %F %u %U %1).
    bool HasFileCode() const;
    // The argument vector that opens `file`, the program first: every field code replaced (a file
    // code by `file`, whatever bytes it holds); without a file code, `file` is the last argument.
    std::vector<std::string> ArgumentsFor(const std::string& file, const EntryFields& entry = {}) const;
    // The same line with %i, %c and %k replaced by the entry's fields; the file codes stay.
    ExecLine WithEntryFields(const EntryFields& entry) const;
    // The line as text that parses back to the same line: plain words as they are, other
    // arguments in double quotes, every literal "%" doubled.
    std::string Text() const;
    // `text` as one literal argument of a line, e.g. a program path for "<program> %1".
    static std::string Quoted(const std::string& text);

    bool operator==(const ExecLine&) const = default;

private:
    // Literal text (code 0) or one field code ('f', 'u', '1', 'F', 'U', 'i', 'c', 'k').
    struct Piece {
        char code = 0;
        std::string text;
        bool operator==(const Piece&) const = default;
    };
    using Argument = std::vector<Piece>;

    static std::optional<Argument> ArgumentOf(const std::string& unquoted, bool& dropped);
    static void AppendText(Argument& argument, const std::string& text);
    static bool IsLiteral(const Argument& argument);

    std::vector<Argument> arguments_;
};

} // namespace virlo
