// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockDevice.h"
#include "DriveList.h"
#include "FakeMountSource.h"
#include "GioMountSource.h"
#include "ScratchMount.h"
#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace virlo;
using test::FakeMountSource;

namespace {

// One row of the rule table: a made-up record, whether IsDrive should accept it and, for accepted
// rows only, the type and label expected; unlisted rows carry 0 and "" that the loop never checks.
struct RuleCase {
    const char* what;
    MountRecord record;
    bool listed;
    int type;
    const char* label;
};

// Takes the record by value, applies the change to that copy and returns it, so a factory result
// can be adjusted inline inside a braced initializer list.
MountRecord With(MountRecord r, const std::function<void(MountRecord&)>& change)
{
    change(r);
    return r;
}

} // namespace

TEST(DriveList, WhatIsADriveItsTypeAndItsLabel)
{
    // Shorthand for a mounted record; unless a device is given, each record gets "/dev/sda1".
    const auto M = [](const char* mountPoint, const char* fsType, const char* device = "/dev/sda1") {
        return FakeMountSource::Mounted(mountPoint, fsType, device);
    };
    // Sets both a volume label and a name; the expected labels such as "/home - DATA [ext4]" show
    // the volume label is the one shown when both exist.
    const auto labelled = [](MountRecord& r) { r.volumeLabel = "DATA"; r.name = "data"; };
    const auto named = [](MountRecord& r) { r.name = "Filesystem root"; };
    // Label forms the table expects: fixed, CD-ROM and remote drives read "mount point - label or
    // name [fsType]"; removable drives and RAM disks show the bare mount point; unmounted volumes
    // show their device, or their name when the device is empty, as in "Camera".
    const std::vector<RuleCase> cases = {
        {"root on ext4", With(M("/", "ext4", "/dev/vda"), named), true, kDriveFixed, "/ - Filesystem root [ext4]"},
        {"root on an overlay", With(M("/", "overlay", "overlay"), named), true, kDriveFixed,
         "/ - Filesystem root [overlay]"},
        {"labelled partition", With(M("/home", "ext4"), labelled), true, kDriveFixed, "/home - DATA [ext4]"},
        {"no label: the desktop's name", With(M("/srv/disk", "xfs"), [](MountRecord& r) { r.name = "disk"; }), true,
         kDriveFixed, "/srv/disk - disk [xfs]"},
        {"removable device: no label asked",
         With(M("/run/media/ann/STICK", "vfat", "/dev/sdb1"), [](MountRecord& r) { r.removableDevice = true; }),
         true, kDriveRemovable, "/run/media/ann/STICK"},
        {"tmpfs is a RAM disk", M("/tmp", "tmpfs", "tmpfs"), true, kDriveRamDisk, "/tmp"},
        {"ramfs is a RAM disk", M("/mnt/ram", "ramfs", "ramfs"), true, kDriveRamDisk, "/mnt/ram"},
        {"iso9660 is a CD-ROM", With(M("/media/cdrom", "iso9660", "/dev/sr0"), labelled), true, kDriveCdRom,
         "/media/cdrom - DATA [iso9660]"},
        {"udf is a CD-ROM", With(M("/media/dvd", "udf", "/dev/sr0"), labelled), true, kDriveCdRom,
         "/media/dvd - DATA [udf]"},
        {"nfs is remote", With(M("/net/home", "nfs4", "server:/home"), [](MountRecord& r) { r.name = "home"; }),
         true, kDriveRemote, "/net/home - home [nfs4]"},
        {"cifs is remote", With(M("/mnt/share", "cifs", "//server/share"), [](MountRecord& r) { r.name = "share"; }),
         true, kDriveRemote, "/mnt/share - share [cifs]"},
        {"sshfs is remote", With(M("/home/ann/box", "fuse.sshfs", "ann@box:"), [](MountRecord& r) { r.name = "box"; }),
         true, kDriveRemote, "/home/ann/box - box [fuse.sshfs]"},
        {"proc", M("/proc", "proc", "proc"), false, 0, ""},
        {"sysfs", M("/sys", "sysfs", "sysfs"), false, 0, ""},
        {"cgroup2", M("/sys/fs/cgroup", "cgroup2", "cgroup2"), false, 0, ""},
        {"devpts", M("/dev/pts", "devpts", "devpts"), false, 0, ""},
        {"a container's overlay elsewhere", M("/var/lib/docker/overlay2/x/merged", "overlay", "overlay"), false, 0, ""},
        {"the desktop's FUSE mount", M("/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse"), false, 0, ""},
        {"tmpfs of the system under /run", M("/run/user/1000", "tmpfs", "tmpfs"), false, 0, ""},
        {"tmpfs of the system under /dev", M("/dev/shm", "tmpfs", "tmpfs"), false, 0, ""},
        {"snap packages", M("/snap/core/123", "squashfs", "/dev/loop3"), false, 0, ""},
        {"hidden by the desktop", With(M("/data", "ext4"), [](MountRecord& r) { r.hiddenByDesktop = true; }), false, 0,
         ""},
        {"a file mounted over a file", With(M("/etc/hosts", "ext4"), [](MountRecord& r) { r.notDirectory = true; }),
         false, 0, ""},
        {"a volume not mounted yet", FakeMountSource::Unmounted("/dev/sdc1", "16 GB Volume", "/dev/sdc1"), true,
         kDriveRemovable, "/dev/sdc1"},
        {"a volume without a device", FakeMountSource::Unmounted("", "Camera", "Camera"), true, kDriveRemovable,
         "Camera"},
    };
    // SCOPED_TRACE attaches the case's description to every failure inside this iteration, so a
    // failing row can be found in the output.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DriveList::IsDrive(c.record), c.listed);
        // Type and label are only defined for records IsDrive accepts, so rejected rows stop here.
        if (!c.listed)
            continue;
        // The type is computed first and handed to LabelOf, because the label's form depends on it
        // (removable and RAM disks drop the " - name [fs]" part).
        const int type = DriveList::TypeOf(c.record);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(DriveList::LabelOf(c.record, type), c.label);
    }
}

// A desktop mount under the user's gvfs directory is listed even though a plain FUSE mount there
// is rejected; its type follows fsType on the same record: "smb" gives remote, "mtp" gives
// removable.
TEST(DriveList, DesktopMountsAreListedByTheirLocalPath)
{
    MountRecord share;
    share.kind = MountRecord::Kind::DesktopMount;
    share.mountPoint = "/run/user/1000/gvfs/smb-share:server=nas,share=music";
    share.fsType = "smb";
    share.name = "music on nas";
    EXPECT_TRUE(DriveList::IsDrive(share));
    EXPECT_EQ(DriveList::TypeOf(share), kDriveRemote);
    EXPECT_EQ(DriveList::LabelOf(share, kDriveRemote), share.mountPoint + " - music on nas [smb]");
    share.fsType = "mtp"; // a phone
    EXPECT_EQ(DriveList::TypeOf(share), kDriveRemovable);
}

// Six records give five entries: "/proc" is dropped, the two "/home" records become one entry, and
// "/" is added although no record names it; mounted entries sort by mount point and the unmounted
// volume comes last.
TEST(DriveList, FillsInMountPointOrderOnceEachWithTheRootAlwaysThere)
{
    FakeMountSource source;
    source.records = {
        FakeMountSource::Mounted("/srv", "ext4"),
        FakeMountSource::Unmounted("/dev/sdc1", "Stick", "/dev/sdc1"),
        FakeMountSource::Mounted("/proc", "proc", "proc"),
        FakeMountSource::Mounted("/home", "ext4"),
        FakeMountSource::Mounted("/home", "tmpfs", "tmpfs"), // mounted over the first: it is what /home shows
        FakeMountSource::Mounted("/boot", "ext2"),
    };
    DriveList drives(source);
    // Five is "/", "/boot", "/home", "/srv" and "/dev/sdc1".
    ASSERT_EQ(drives.Fill(), 5);
    std::vector<std::string> roots;
    for (const DriveListEntry& e : drives.Entries())
        roots.push_back(e.rootPath);
    EXPECT_EQ(roots, (std::vector<std::string> {"/", "/boot", "/home", "/srv", "/dev/sdc1"}));
    EXPECT_EQ(drives.Entries()[0].label, "/"); // not in this mount table: nothing known but its path
    // Index 2 is "/home"; its RAM disk type shows that the later tmpfs record, the one mounted on
    // top, is the one kept.
    EXPECT_EQ(drives.Entries()[2].driveType, kDriveRamDisk);
    // Index 4 is the unmounted stick; index 3 is "/srv", already mounted.
    EXPECT_TRUE(drives.Entries()[4].NeedsMounting());
    EXPECT_FALSE(drives.Entries()[3].NeedsMounting());

    // With an empty table, Fill still yields exactly one entry: the root it always adds.
    source.records.clear();
    EXPECT_EQ(drives.Fill(), 1); // filled afresh, not added to
}

// Builds a miniature sysfs in a temporary directory: a partition has no removable file of its own
// and must take the flag of the disk directory that contains it.
TEST(BlockDevice, RemovableFlagOfTheDiskAPartitionBelongsTo)
{
    // A sysfs of our own: 8:0 a removable disk with partition 8:1, 8:16 a fixed disk.
    test::TempDir sys;
    namespace fs = std::filesystem;
    // The flag files end in a newline as the kernel writes them, so the reader has to cope with
    // the trailing "\n".
    sys.MakeFileWith("devices/usb1/sda/removable", "1\n");
    sys.MakeFile("devices/usb1/sda/sda1/partition");
    sys.MakeFileWith("devices/pci0/sdb/removable", "0\n");
    fs::create_directories(sys / "dev/block");
    // The dev/block links are relative, resolving from dev/block into devices as they do in a real
    // sysfs; the link for 8:1 leads inside sda's directory, which is how the partition reaches
    // sda's flag.
    fs::create_directory_symlink("../../devices/usb1/sda", sys / "dev/block/8:0");
    fs::create_directory_symlink("../../devices/usb1/sda/sda1", sys / "dev/block/8:1");
    fs::create_directory_symlink("../../devices/pci0/sdb", sys / "dev/block/8:16");
    // The udev directory is a path this test never creates; only the sysfs root is populated.
    const BlockDevice devices(sys.Path(), sys / "udev");
    EXPECT_TRUE(devices.IsRemovable(8, 0));
    EXPECT_TRUE(devices.IsRemovable(8, 1));
    EXPECT_FALSE(devices.IsRemovable(8, 16));
    // No link exists for 8:32, so nothing can be read and the answer is false.
    EXPECT_FALSE(devices.IsRemovable(8, 32)); // unknown to sysfs
    // This overload takes a device path; "/dev/null" is a character device, so it counts as not
    // removable.
    EXPECT_FALSE(devices.IsRemovable("/dev/null")); // a character device
}

// The udev database file is named "b<major>:<minor>"; the expected label comes from
// ID_FS_LABEL_ENC with its \xNN escapes decoded ("\x20" to a space, "\x2f" to "/"), giving "My
// Disk/2" rather than ID_FS_LABEL's "My_Disk".
TEST(BlockDevice, LabelFromUdevWithItsEscapesDecoded)
{
    test::TempDir udev;
    udev.MakeFileWith("b8:1", "S:disk/by-label/My\\x20Disk\nE:ID_FS_TYPE=ext4\nE:ID_FS_LABEL=My_Disk\n"
                              "E:ID_FS_LABEL_ENC=My\\x20Disk\\x2f2\n");
    const BlockDevice devices("/sys", udev.Path());
    EXPECT_EQ(devices.UdevLabel(8, 1), "My Disk/2");
    // There is no file for 8:2, so the label is empty.
    EXPECT_EQ(devices.UdevLabel(8, 2), "");
}

// The drive list of this machine with file systems the test mounts itself.
class RealMounts : public ::testing::Test {
protected:
    // Every test in this fixture mounts real file systems, so each one is skipped unless running
    // as root.
    void SetUp() override
    {
        if (!test::IsRoot())
            GTEST_SKIP() << "mounting needs root";
    }

    // Linear search of the entries by root path; nullptr when no entry has that root.
    const DriveListEntry* Find(const DriveList& drives, const std::string& root)
    {
        for (const DriveListEntry& e : drives.Entries())
            if (e.rootPath == root)
                return &e;
        return nullptr;
    }

    // Parent directory for the scratch mount points.
    test::TempDir dir;
};

TEST_F(RealMounts, RamDiskAndLabelledImageAmongThisMachinesMountsInOrder)
{
    // Both mounts are made before the DriveList is filled so the real mount table already contains
    // them; as locals declared first, they outlive the list.
    test::ScratchMount ram(test::ScratchMount::Kind::Tmpfs, dir.MakeDir("ram"), {}, 4);
    ASSERT_TRUE(ram.Mounted()) << ram.Error();
    test::ScratchMount disk(test::ScratchMount::Kind::Ext4, dir.MakeDir("disk"), {}, 8, "VIRLOTEST");
    ASSERT_TRUE(disk.Mounted()) << disk.Error();

    GioMountSource source;
    DriveList drives(source);
    // Uses the real GIO-backed source; at least one entry is expected, since the root is always
    // listed.
    ASSERT_GT(drives.Fill(), 0);

    const DriveListEntry* ramDisk = Find(drives, ram.Path());
    ASSERT_NE(ramDisk, nullptr);
    EXPECT_EQ(ramDisk->driveType, kDriveRamDisk);
    EXPECT_EQ(ramDisk->label, ram.Path());
    const DriveListEntry* fixed = Find(drives, disk.Path());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->driveType, kDriveFixed); // a loop device is not removable
    EXPECT_EQ(fixed->label, disk.Path() + " - VIRLOTEST [ext4]");

    // The root stays first even among this machine's many mounts.
    EXPECT_EQ(drives.Entries().front().rootPath, "/");
    // Kernel pseudo file systems on the real machine must all be filtered out.
    for (const char* pseudo : {"/proc", "/sys", "/dev", "/dev/pts", "/dev/shm", "/sys/fs/cgroup"})
        EXPECT_EQ(Find(drives, pseudo), nullptr) << pseudo;
    // Only mounted entries are checked for order, because unmounted volumes are placed after them;
    // in a sorted list, adjacent_find finding nothing means no mount point repeats.
    std::vector<std::string> roots;
    for (const DriveListEntry& e : drives.Entries())
        if (!e.NeedsMounting())
            roots.push_back(e.rootPath);
    EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
    EXPECT_EQ(std::adjacent_find(roots.begin(), roots.end()), roots.end()); // each mount point once
}

TEST_F(RealMounts, AnIsoImageIsACdRomWithItsVolumeName)
{
    // The ISO image is built with genisoimage, so the test cannot run without it.
    if (!test::HasProgram("genisoimage"))
        GTEST_SKIP() << "genisoimage is not installed";
    dir.MakeFileWith("cd/readme.txt", "on the disc\n");
    // The image is made from the files under dir/"cd" with the volume name VIRLOCD and mounted on
    // dir/"disc".
    test::ScratchMount disc(test::ScratchMount::Kind::Iso9660, dir.MakeDir("disc"), dir / "cd", 0, "VIRLOCD");
    // A failed mount is only skipped when this kernel lacks iso9660; otherwise the assertion below
    // reports the mount error.
    if (!disc.Mounted() && !test::KernelHasFileSystem("iso9660"))
        GTEST_SKIP() << "this kernel cannot mount iso9660";
    ASSERT_TRUE(disc.Mounted()) << disc.Error();

    GioMountSource source;
    DriveList drives(source);
    // The count is not checked here; finding the disc below is what matters.
    drives.Fill();
    const DriveListEntry* cd = Find(drives, disc.Path());
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->driveType, kDriveCdRom);
    EXPECT_EQ(cd->label, disc.Path() + " - VIRLOCD [iso9660]");
}
