// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatFloppyForm.h"

#include "ProcessStarter.h"
#include "Settings.h"

#include <QStandardPaths>
#include <cstdlib>

namespace virlo {

namespace {

// Returns the bare name when mkfs.fat is on PATH; otherwise searches /usr/sbin and /sbin, which a
// user's PATH may lack, and falls back to the bare name if neither has it.
std::string FormatProgram()
{
    const QString name = QStringLiteral("mkfs.fat");
    if (!QStandardPaths::findExecutable(name).isEmpty())
        return name.toStdString();
    const QString system = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return system.isEmpty() ? name.toStdString() : system.toStdString();
}

} // namespace

std::vector<std::string> FormatFloppyForm::FormatCommand(const std::string& device, bool quick)
{
    // The quick form leaves out -c, which makes mkfs.fat check the device for bad blocks.
    if (quick)
        return {FormatProgram(), device};
    return {FormatProgram(), "-c", device};
}

FormatFloppyForm::TerminalStart FormatFloppyForm::InTerminal(const std::vector<std::string>& command,
                                                             const std::string& terminal)
{
    // An empty terminal means x-terminal-emulator, so {"mkfs.fat", "/dev/fd0"} starts as
    // x-terminal-emulator -e mkfs.fat /dev/fd0.
    TerminalStart start {terminal.empty() ? std::string("x-terminal-emulator") : terminal, {"-e"}};
    start.arguments.insert(start.arguments.end(), command.begin(), command.end());
    return start;
}

std::string FormatFloppyForm::Device(const Settings& settings) const
{
    // Every drive other than kDriveB formats the floppyA device.
    return drive == kDriveB ? settings.floppyB : settings.floppyA;
}

void FormatFloppyForm::FormatNow(const Settings& settings, ProcessStarter& starter,
                                 const std::string& workingDirectory) const
{
    // With TERMINAL unset, the empty string selects the default terminal.
    const char* terminal = std::getenv("TERMINAL");
    const TerminalStart start = InTerminal(FormatCommand(Device(settings), quickFormat), terminal ? terminal : "");
    // The formatter runs detached, so this returns without waiting for it or seeing its result.
    starter.StartDetached(start.program, start.arguments, workingDirectory);
}

} // namespace virlo
