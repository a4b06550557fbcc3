// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveList.h"

#include "NetworkConnections.h"

#include <algorithm>
#include <map>
#include <set>

namespace virlo {

namespace {

// File systems that are interfaces of the kernel, or plumbing of containers and the desktop, never
// storage a person would open.
const std::set<std::string> kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",        "cgroup",          "cgroup2",     "configfs",   "debugfs",
    "devpts",   "devtmpfs",    "efivarfs",   "fusectl",         "hugetlbfs",   "mqueue",     "nfsd",
    "nsfs",     "overlay",     "proc",       "pstore",          "rootfs",      "rpc_pipefs", "securityfs",
    "selinuxfs", "sysfs",      "tracefs",    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "fuse.snapfuse",
};

const std::set<std::string> kRamDisks = {"tmpfs", "ramfs"};
const std::set<std::string> kOpticalDiscs = {"iso9660", "udf"};
const std::set<std::string> kNetworkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "davfs", "fuse.davfs", "fuse.sshfs", "sshfs", "afs", "ceph",
};
// Schemes of the desktop's mounts that reach another machine.
const std::set<std::string> kNetworkSchemes = {
    "smb", "sftp", "ssh", "ftp", "ftps", "ftpis", "dav", "davs", "dav+sd", "davs+sd", "nfs", "afp", "google-drive",
};

bool IsUnder(const std::string& path, const std::string& directory)
{
    return path == directory || path.rfind(directory + "/", 0) == 0;
}

bool IsSystemPlace(const std::string& mountPoint)
{
    if (IsUnder(mountPoint, "/run/media"))
        return false; // where the desktop mounts USB sticks and cards
    for (const char* place : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lib/docker",
                              "/var/lib/containers", "/snap", "/boot/efi"})
        if (IsUnder(mountPoint, place))
            return true;
    return false;
}

std::string ShownRoot(const MountRecord& record)
{
    if (record.kind != MountRecord::Kind::UnmountedVolume)
        return record.mountPoint;
    return record.device.empty() ? record.name : record.device;
}

DriveListEntry EntryOf(const MountRecord& record)
{
    DriveListEntry entry;
    entry.driveType = DriveList::TypeOf(record);
    entry.rootPath = ShownRoot(record);
    entry.label = DriveList::LabelOf(record, entry.driveType);
    if (record.kind == MountRecord::Kind::UnmountedVolume)
        entry.volumeKey = record.volumeKey;
    return entry;
}

} // namespace

bool DriveList::IsDrive(const MountRecord& record)
{
    if (record.kind == MountRecord::Kind::UnmountedVolume)
        return !record.volumeKey.empty();
    if (record.mountPoint == "/")
        return true;
    if (record.mountPoint.empty() || record.hiddenByDesktop || record.notDirectory)
        return false;
    if (record.kind == MountRecord::Kind::DesktopMount)
        return true; // its FUSE path lies under /run, but it is a drive all the same
    return kPseudoFileSystems.count(record.fsType) == 0 && !IsSystemPlace(record.mountPoint);
}

int DriveList::TypeOf(const MountRecord& record)
{
    if (record.kind == MountRecord::Kind::UnmountedVolume)
        return kDriveRemovable;
    if (record.kind == MountRecord::Kind::DesktopMount)
        return kNetworkSchemes.count(record.fsType) ? kDriveRemote : kDriveRemovable;
    if (kRamDisks.count(record.fsType))
        return kDriveRamDisk;
    if (kOpticalDiscs.count(record.fsType))
        return kDriveCdRom;
    if (kNetworkFileSystems.count(record.fsType))
        return kDriveRemote;
    return record.removableDevice ? kDriveRemovable : kDriveFixed;
}

std::string DriveList::LabelOf(const MountRecord& record, int driveType)
{
    const std::string root = ShownRoot(record);
    const bool labelled = driveType == kDriveFixed || driveType == kDriveRemote || driveType == kDriveCdRom;
    if (!labelled || record.fsType.empty())
        return root; // nothing known about the volume: its root alone
    const std::string& label = record.volumeLabel.empty() ? record.name : record.volumeLabel;
    return root + " - " + label + " [" + record.fsType + "]";
}

std::vector<DriveListEntry> DriveList::ConnectionEntries() const
{
    std::vector<DriveListEntry> entries;
    if (!connections_)
        return entries;
    for (const NetworkConnections::Connection& c : connections_->Live()) {
        if (c.mount.localPath.empty())
            continue; // nothing to show its files by
        const std::string scheme = c.uri.substr(0, c.uri.find(':'));
        entries.push_back({kDriveRemote, c.mount.localPath,
                           std::string(1, c.letter) + ": - " + c.mount.name + " [" + scheme + "]", {}});
    }
    return entries;
}

int DriveList::Fill()
{
    entries_.clear();
    const std::vector<DriveListEntry> connections = ConnectionEntries();
    const auto isConnection = [&connections](const MountRecord& r) {
        return std::any_of(connections.begin(), connections.end(),
                           [&r](const DriveListEntry& c) { return c.rootPath == r.mountPoint; });
    };
    // One entry per mount point: where file systems are stacked on one place, the last mounted
    // (the one on top, which is what the place shows) counts.
    std::map<std::string, MountRecord> mounted;
    std::vector<MountRecord> unmounted;
    for (MountRecord& record : source_.Mounts()) {
        if (!IsDrive(record) || (record.kind == MountRecord::Kind::DesktopMount && isConnection(record)))
            continue; // a connection of ours is listed by its letter, once
        if (record.kind == MountRecord::Kind::UnmountedVolume)
            unmounted.push_back(std::move(record));
        else
            mounted[record.mountPoint] = std::move(record);
    }
    if (!mounted.count("/")) {
        MountRecord root;
        root.mountPoint = "/";
        mounted["/"] = root; // a chroot's mount table may not hold it; it is there all the same
    }
    for (const auto& [mountPoint, record] : mounted)
        entries_.push_back(EntryOf(record));
    for (const MountRecord& record : unmounted)
        entries_.push_back(EntryOf(record));
    entries_.insert(entries_.end(), connections.begin(), connections.end());
    return static_cast<int>(entries_.size());
}

} // namespace virlo
