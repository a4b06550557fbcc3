// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExecLine.h"

#include <optional>
#include <string>

namespace virlo {

class ClassesView;
class ProcessStarter;
class Prompter;

// How a launch went.
enum class LaunchResult {
    Started,
    NoAssociation, // a document whose type has no program to open it
    StartFailed,   // the program (or the program file itself) could not be started, or the file is gone
};

// Starts files: programs directly, documents through the open command their type has in the file
// classes. Always with an argument vector (never a shell): the open command is an ExecLine, whose
// field codes put the file's full path where they stand (at the end without one), always as one
// argument; the working directory is the user's home directory. A document is only ever an
// argument: it is never executed, whatever its mode.
class Launcher {
public:
    Launcher(const ClassesView& classes, ProcessStarter& starter);

    // The key that holds a file's type: "." + the text after the last "." of its name ("" for a
    // name without one, or a dot-file such as ".profile"). The last dot, because names such as
    // "report.final.pdf" are common here.
    static std::string TypeKeyOf(const std::string& path);
    // An ".ico" file (any case): its own icon.
    static bool IsIconFile(const std::string& path);
    // An open command as a command line: ExecLine::Parse, except that an unquoted program path
    // with blanks ("/opt/My App/run %1", as older association editors wrote it) is taken whole
    // when a blank-ended prefix longer than the first word names an existing file (the shortest
    // such prefix). Nothing for a command that is not a valid line.
    static std::optional<ExecLine> CommandLineOf(const std::string& command);
    // The program of an open command ("" for an invalid one): "/usr/bin/viewer" of
    // "/usr/bin/viewer -x %1", "/opt/My App/run" of "\"/opt/My App/run\" %1".
    static std::string ProgramOfCommand(const std::string& command);

    // The name of the file's type ("txtfile", "text/plain"), or nothing.
    std::optional<std::string> FileTypeName(const std::string& path) const;
    // The open command of the file's type, or nothing (also for a command that is no valid line).
    std::optional<std::string> FindAssociatedProgram(const std::string& path) const;
    // What shows the file as an icon: a full path to an image, a theme icon name, or "" for none
    // (the caller keeps its generic icon). An ".ico" file is its own icon; a program's icon is the
    // theme icon named after it; a document shows its type's DefaultIcon, else its program's.
    std::string FileIconName(const std::string& path) const;

    LaunchResult LaunchFile(const std::string& path);
    // LaunchFile, then the message for a failure. True when something was started.
    bool LaunchFileOrExplain(const std::string& path, Prompter& prompter);

    // "You will need to make an assoication ..." (caption "Message", OK, information icon).
    static void ShowNeedAssociation(Prompter& prompter);

private:
    const ClassesView& classes_;
    ProcessStarter& starter_;
    std::string lastProgram_; // the program of the last launch, for its failure message
};

} // namespace virlo
