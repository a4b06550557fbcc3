// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// What the system knows about one mounted file system, or one volume it could mount: the raw facts
// the drive list is made from. Nothing here is filtered; deciding what counts as a drive is the
// drive list's business.
struct MountRecord {
    enum class Kind {
        Mounted,        // a file system of the kernel's mount table
        DesktopMount,   // a mount of the desktop's virtual file system (a network share, a phone)
        UnmountedVolume // a volume the desktop offers that is not mounted yet
    };
    Kind kind = Kind::Mounted;
    // Mounted: the mount point. DesktopMount: its local (FUSE) path. UnmountedVolume: empty.
    std::string mountPoint;
    // The kernel's file system type ("ext4", "tmpfs", "fuse.sshfs"); for a desktop mount the scheme
    // of its address ("smb", "sftp", "mtp").
    std::string fsType;
    // The device path ("/dev/sda1"), or the mount table's source for other file systems ("none",
    // "server:/export"); for an unmounted volume its device when it has one.
    std::string device;
    // The volume label read from the device; empty when there is none or it cannot be read.
    std::string volumeLabel;
    // The desktop's name for the mount or volume ("Filesystem root", "guest on server", "16 GB Volume").
    std::string name;
    // The device says its medium is removable (its block device's "removable" flag).
    bool removableDevice = false;
    // The desktop hides this mount (an "x-gvfs-hide" option, a mount point inside a dot directory).
    bool hiddenByDesktop = false;
    // The mount point is not a directory (a single file bind-mounted over another).
    bool notDirectory = false;
    // DesktopMount: the address of its root ("smb://server/share/").
    std::string uri;
    // UnmountedVolume: what identifies it when it is to be mounted.
    std::string volumeKey;
};

// Where the drive list comes from: the system's mount table and the desktop's volume monitor. The
// program uses GioMountSource; tests may hand in records of their own.
class MountSource {
public:
    struct MountOutcome {
        bool mounted = false;
        std::string mountPoint; // when mounted
        std::string error;      // the desktop's own message when not
    };

    virtual ~MountSource() = default;
    // Every mounted file system (mount table order), every desktop mount and every volume that
    // could be mounted.
    virtual std::vector<MountRecord> Mounts() = 0;
    // Mounts the volume of `volumeKey` and waits for it while events keep being dispatched.
    virtual MountOutcome MountVolume(const std::string& volumeKey) = 0;
};

} // namespace virlo
