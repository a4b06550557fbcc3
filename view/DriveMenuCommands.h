// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

#include <optional>
#include <string>

namespace virlo {

class CVirloView;

// The Drive menu: "&Select Drive" (the drive dialog; a different root becomes the shown tree),
// "&Connect Network Drive" (the connection dialog; after "OK", Select Drive), "&Disconnect Network
// Drive" (the disconnect dialog; then Select Drive, whatever happened; a connection on show that is
// gone afterwards gives way to the file system the program started on) and "&Format Disk" (the
// format dialog; nothing changes in the view afterwards).
class DriveMenuCommands : public CommandTarget {
public:
    explicit DriveMenuCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

    // Select Drive: runs the drive dialog; after "OK" with a root other than the one shown (an
    // unmounted volume is mounted first; a failed mount is reported and changes nothing), shows it.
    void SelectDrive();

private:
    // The chosen root (none: the file system holding the working directory) becomes the document's
    // root: the tree is read from it alone, no directory is current, the rows are laid out again,
    // the camera goes home and the completion sound plays.
    void ShowRoot(const std::optional<std::string>& rootPath);
    void ConnectNetworkDrive();
    void DisconnectNetworkDrive();
    void FormatDisk();

    CVirloView& view_;
};

} // namespace virlo
