// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

class ProcessStarter;
struct Settings;

// The "Format Floppy Disk" dialog's state (drive A or B, quick format) and the command "Format Now"
// starts: mkfs.fat on the drive's device (FLOPPYA, FLOPPYB), in a terminal window of its own so the
// user sees what it says. Nothing goes through a shell; nobody waits for it.
class FormatFloppyForm {
public:
    enum Drive { kDriveA = 0, kDriveB = 1 };

    int drive = kDriveA;
    bool quickFormat = true;

    // "mkfs.fat DEVICE" for a quick format (the FAT is written without a scan); "mkfs.fat -c DEVICE"
    // otherwise (the device is scanned for bad blocks first, as a full format does). The program is
    // named as it is when the PATH finds it; where the PATH leaves out the system programs (a user's
    // PATH on Debian) it is named by its full path in /usr/sbin or /sbin.
    static std::vector<std::string> FormatCommand(const std::string& device, bool quick);
    // The terminal that runs `command`: the program named by `terminal` (the user's $TERMINAL) when
    // it is not empty, else x-terminal-emulator; its arguments "-e" and the command's words.
    struct TerminalStart {
        std::string program;
        std::vector<std::string> arguments;
    };
    static TerminalStart InTerminal(const std::vector<std::string>& command, const std::string& terminal);

    // The device of the chosen drive.
    std::string Device(const Settings& settings) const;
    // "Format Now": starts the format of the chosen drive in a terminal (taken from $TERMINAL) with
    // `workingDirectory`. Whether it started is not looked at.
    void FormatNow(const Settings& settings, ProcessStarter& starter, const std::string& workingDirectory) const;
};

} // namespace virlo
