// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DriveListEntry.h"
#include "MountSource.h"

#include <vector>

namespace virlo {

class NetworkConnections;

// The drives of the system as the drive dialog lists them: every mount a person would call a
// drive, in mount-point order, "/" always among them, then the volumes that can still be mounted,
// then the program's network connections by their letter.
class DriveList {
public:
    // Without `connections` no network connections are listed.
    explicit DriveList(MountSource& source, const NetworkConnections* connections = nullptr)
        : source_(source), connections_(connections)
    {
    }

    // FillDriveList: empties the list and fills it again from the source; returns the number of
    // entries.
    int Fill();
    const std::vector<DriveListEntry>& Entries() const { return entries_; }

    // Whether a record is a drive: not a pseudo file system (proc, sysfs, cgroup, devpts, …), not a
    // place the system keeps to itself (/proc, /sys, /dev, /run apart from /run/media, container and
    // snap storage), not hidden by the desktop, not a single file mounted over another. "/" always
    // is one.
    static bool IsDrive(const MountRecord& record);
    // RAM disk for tmpfs and ramfs, CD-ROM for iso9660 and udf, remote for network file systems and
    // the desktop's network mounts, removable when the device says so (and for volumes not mounted
    // yet), else fixed.
    static int TypeOf(const MountRecord& record);
    // Fixed, remote and CD-ROM drives: "rootPath - label [fstype]", with the desktop's name for the
    // mount where the volume has no label. Every other kind: rootPath alone.
    static std::string LabelOf(const MountRecord& record, int driveType);

private:
    // The live connections: remote drives at their local paths, labelled "D: - share on server [smb]".
    std::vector<DriveListEntry> ConnectionEntries() const;

    MountSource& source_;
    const NetworkConnections* connections_;
    std::vector<DriveListEntry> entries_;
};

} // namespace virlo
