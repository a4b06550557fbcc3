// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartArguments.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace virlo {

namespace {

// Added after refusals for an unknown option or too many paths, but not after a directory that
// cannot be shown.
constexpr const char* kTryHelp = "Try 'virlo --help' for more information.\n";

// Example: Refused("only one directory can be shown", 2, kTryHelp) gives "virlo: only one
// directory can be shown" and a newline, then the hint line; without a hint the text ends at that
// newline.
StartArguments Refused(const std::string& text, int exitCode, const char* hint = "")
{
    StartArguments refused;
    refused.action = StartArguments::Action::Refuse;
    refused.text = "virlo: " + text + "\n" + hint;
    refused.exitCode = exitCode;
    return refused;
}

StartArguments Informing(std::string text)
{
    StartArguments inform;
    inform.action = StartArguments::Action::Inform;
    inform.text = std::move(text);
    return inform;
}

// errno when `path` is not a directory this user can list and enter; 0 when it is.
int DirectoryProblem(const std::string& path)
{
    // O_DIRECTORY makes anything that is not a directory fail with ENOTDIR; the next step asks for
    // search permission on the opened directory with the effective user and group IDs.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int entered = ::faccessat(fd, ".", X_OK, AT_EACCESS);
    const int problem = entered == 0 ? 0 : errno;
    ::close(fd);
    return problem;
}

} // namespace

std::string StartArguments::Usage()
{
    return "Usage: virlo [DIRECTORY]\n"
           "Shows the file-system tree from DIRECTORY as a three-dimensional scene to fly through.\n"
           "Without DIRECTORY it shows the file system that holds the current directory.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Options are kept in ~/.config/virlo/VIRLO.INI, or in the file $VIRLO_INI names.\n";
}

// Help and version are looked for first, up to a "--", so they win over any bad option or extra
// path given with them: "virlo -x --help" prints the usage.
StartArguments StartArguments::Parse(const std::vector<std::string>& arguments)
{
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help")
            return Informing(Usage());
        if (argument == "--version")
            return Informing("virlo " VIRLO_VERSION "\n");
    }
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return Refused("unknown option '" + argument + "'", 2, kTryHelp);
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.size() > 1)
        return Refused("only one directory can be shown", 2, kTryHelp);

    StartArguments run;
    // With no path, root stays empty and the action keeps its default.
    if (paths.empty())
        return run;
    const std::string& path = paths.front();
    // An empty path counts as missing (ENOENT). Exit code 1 marks a directory that cannot be
    // shown, and 2 a command line that cannot be understood.
    if (const int problem = path.empty() ? ENOENT : DirectoryProblem(path))
        return Refused("cannot show '" + path + "': " + std::strerror(problem), 1);
    // Passes through Qt's file-name encoding in both directions so QFileInfo can make the path
    // absolute against the current directory.
    run.root = QFile::encodeName(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath())
                   .toStdString();
    return run;
}

} // namespace virlo
