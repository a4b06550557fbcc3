// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// What the kernel and udev publish about a block device, read without privileges where possible.
// The sysfs and udev directories are parameters so tests can lay out their own.
class BlockDevice {
public:
    explicit BlockDevice(std::string sysRoot = "/sys", std::string udevData = "/run/udev/data");

    // Whether the device with this number, or the disk its partition belongs to, says its medium is
    // removable (sysfs "removable" is 1: floppies, card readers, most USB sticks, optical drives).
    // False when sysfs does not know the device.
    bool IsRemovable(unsigned major, unsigned minor) const;
    // The same for a device node ("/dev/sdb1"); false when it is no block device.
    bool IsRemovable(const std::string& devicePath) const;

    // The file system's volume label: udev's record of the device when udev runs, else read from the
    // device itself with libblkid (which needs read access to it). "" when it has none or neither
    // way works.
    std::string Label(const std::string& devicePath) const;
    // udev's record alone (ID_FS_LABEL_ENC, its \xNN escapes decoded); "" when there is none.
    std::string UdevLabel(unsigned major, unsigned minor) const;

private:
    std::string sysRoot_;
    std::string udevData_;
};

} // namespace virlo
