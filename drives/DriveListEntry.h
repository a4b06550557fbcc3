// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The kinds of drive the list tells apart, with the numbers the drive list has always used.
enum DriveType : int {
    kDriveRemovable = 2,
    kDriveFixed = 3,
    kDriveRemote = 4,
    kDriveCdRom = 5,
    kDriveRamDisk = 6,
};

// One line of the drive list.
struct DriveListEntry {
    int driveType = kDriveFixed;
    // The directory the scene shows when the drive is chosen (a mount point). For a volume that is
    // not mounted yet: its device or name, until mounting gives it a mount point.
    std::string rootPath;
    // The text shown: rootPath, then " - ", the volume label, " [", the file system and "]"; or
    // rootPath alone.
    std::string label;
    // Set for a volume that must be mounted before it can be shown.
    std::string volumeKey;

    bool NeedsMounting() const { return !volumeKey.empty(); }
};

} // namespace virlo
