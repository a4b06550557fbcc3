// SPDX-License-Identifier: GPL-3.0-or-later
#include "Launcher.h"

#include "ClassesView.h"
#include "FileOpsTexts.h"
#include "LaunchTexts.h"
#include "PathFunctions.h"
#include "ProcessStarter.h"
#include "ProgramFile.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <filesystem>
#include <sys/stat.h>

namespace virlo {

namespace {

// Uses stat, so a symbolic link to a regular file counts; CommandLineOf tests its blank-ended
// prefixes with this.
bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Also through stat: a link whose target is gone counts as missing, and LaunchFile then reports a
// failed start.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string HomeDirectory()
{
    // encodeName turns Qt's home path into the local file-name bytes, the form in which paths are
    // held as std::string here.
    return QFile::encodeName(QDir::homePath()).toStdString();
}

std::string Absolute(const std::string& path)
{
    // A relative path is resolved against the current working directory; an absolute one is
    // returned unchanged, not normalized.
    return path.starts_with('/') ? path : std::filesystem::absolute(path).string();
}

} // namespace

Launcher::Launcher(const ClassesView& classes, ProcessStarter& starter) : classes_(classes), starter_(starter) {}

std::string Launcher::TypeKeyOf(const std::string& path)
{
    const std::string name = FileNameOfPath(path);
    // "a.tar.gz" gives ".gz"; ".profile" (dot at 0) and "name." (dot last) give "".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return {};
    return name.substr(dot);
}

bool Launcher::IsIconFile(const std::string& path)
{
    // The comparison ignores case, so "PICTURE.ICO" counts.
    return QString::fromStdString(TypeKeyOf(path)).compare(".ico", Qt::CaseInsensitive) == 0;
}

std::optional<ExecLine> Launcher::CommandLineOf(const std::string& command)
{
    const size_t start = command.find_first_not_of(" \t");
    // A blank command, or one whose program is quoted, goes straight to Parse: the quotes already
    // mark where the program ends.
    if (start == std::string::npos || command[start] == '"' || command[start] == '\'')
        return ExecLine::Parse(command);
    const size_t firstBlank = command.find(' ', start);
    // Each blank after the first word ends one more prefix. For "/opt/My App/run %1": "/opt/My" is
    // no file, "/opt/My App/run" is, giving Quoted("/opt/My App/run") + " %1". Only blank-ended
    // prefixes are tried, so a path with blanks followed by no argument is not found here.
    for (size_t blank = firstBlank; blank != std::string::npos; blank = command.find(' ', blank + 1)) {
        const std::string prefix = command.substr(start, blank - start);
        if (IsRegularFile(prefix))
            return ExecLine::Parse(blank == firstBlank ? command : ExecLine::Quoted(prefix) + command.substr(blank));
    }
    return ExecLine::Parse(command);
}

std::string Launcher::ProgramOfCommand(const std::string& command)
{
    const std::optional<ExecLine> line = CommandLineOf(command);
    return line ? line->Program() : std::string();
}

std::optional<std::string> Launcher::FileTypeName(const std::string& path) const
{
    const std::string key = TypeKeyOf(path);
    if (key.empty())
        return std::nullopt;
    std::optional<std::string> type = classes_.DefaultValue(key);
    // An empty default value counts as no type, so callers see nothing rather than "".
    if (type && type->empty())
        return std::nullopt;
    return type;
}

std::optional<std::string> Launcher::FindAssociatedProgram(const std::string& path) const
{
    const std::optional<std::string> type = FileTypeName(path);
    if (!type)
        return std::nullopt;
    std::optional<std::string> command = classes_.DefaultValue(JoinKeyPath(*type, kOpenCommandKey));
    // A command with no parsable program counts as no association; this is what lets LaunchFile
    // use CommandLineOf's result without a check.
    if (command && ProgramOfCommand(*command).empty())
        return std::nullopt;
    return command;
}

std::string Launcher::FileIconName(const std::string& path) const
{
    // The order matters: an ".ico" file is its own icon before the program test is made.
    if (IsIconFile(path))
        return Absolute(path);
    if (IsProgramFile(path))
        return FileNameOfPath(path);
    const std::optional<std::string> type = FileTypeName(path);
    if (!type)
        return {};
    // A non-empty DefaultIcon wins; otherwise the file name of the open command's program serves
    // as the theme icon name.
    if (std::optional<std::string> icon = classes_.DefaultValue(JoinKeyPath(*type, "DefaultIcon")); icon && !icon->empty())
        return *icon;
    const std::optional<std::string> command = FindAssociatedProgram(path);
    return command ? FileNameOfPath(ProgramOfCommand(*command)) : std::string();
}

LaunchResult Launcher::LaunchFile(const std::string& path)
{
    const std::string full = Absolute(path);
    // Nothing can open a file that is not there (a program removed since it was put on the launch
    // list): that is a failed start, not a missing association.
    if (!Exists(full)) {
        // Kept so that the failure message names the file that is gone.
        lastProgram_ = full;
        return LaunchResult::StartFailed;
    }
    if (IsProgramFile(full)) {
        lastProgram_ = full;
        // A program starts with no arguments, in the home directory; its own path is what a
        // failure message shows.
        return starter_.StartDetached(full, {}, HomeDirectory()) ? LaunchResult::Started : LaunchResult::StartFailed;
    }
    const std::optional<std::string> command = FindAssociatedProgram(full);
    if (!command)
        return LaunchResult::NoAssociation;
    // ArgumentsFor puts the program first; it is kept for the message and removed, and the rest
    // becomes the argument vector.
    std::vector<std::string> arguments = CommandLineOf(*command)->ArgumentsFor(full);
    lastProgram_ = arguments.front();
    arguments.erase(arguments.begin());
    return starter_.StartDetached(lastProgram_, arguments, HomeDirectory()) ? LaunchResult::Started
                                                                            : LaunchResult::StartFailed;
}

bool Launcher::LaunchFileOrExplain(const std::string& path, Prompter& prompter)
{
    switch (LaunchFile(path)) {
    case LaunchResult::Started:
        return true;
    case LaunchResult::NoAssociation:
        ShowNeedAssociation(prompter);
        return false;
    case LaunchResult::StartFailed:
        // decodeName turns the stored file-name bytes back into display text, so names in the
        // local encoding show correctly.
        prompter.Message(texts::kStartFailedPrefix + QFile::decodeName(QByteArray::fromStdString(lastProgram_))
                                                         .toStdString() + ".",
                         texts::kCaptionMessage, Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
        return false;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

void Launcher::ShowNeedAssociation(Prompter& prompter)
{
    prompter.Message(texts::kNeedAssociation, texts::kCaptionMessage, Prompter::Buttons::Ok, Prompter::Icon::Information);
}

} // namespace virlo
