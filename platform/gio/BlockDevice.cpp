// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockDevice.h"

#include <blkid/blkid.h>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace virlo {

namespace {

namespace fs = std::filesystem;

// Formats a device number the way sysfs names its /sys/dev/block entries and udev names its data
// files: major 8, minor 17 gives "8:17".
std::string DeviceNumber(unsigned major, unsigned minor)
{
    return std::to_string(major) + ":" + std::to_string(minor);
}

bool BlockDeviceNumber(const std::string& devicePath, unsigned& major, unsigned& minor)
{
    struct stat st {};
    // Only paths under /dev/ that stat as block device nodes count. A network source such as
    // "server:/share", a missing node or a regular file returns false and leaves major and minor
    // untouched.
    if (devicePath.rfind("/dev/", 0) != 0 || ::stat(devicePath.c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    major = ::major(st.st_rdev);
    minor = ::minor(st.st_rdev);
    return true;
}

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// udev writes bytes it does not keep literally as \xNN (a blank is \x20).
std::string DecodeUdevEscapes(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The check `i + 3 < size` makes sure both hex digits exist; a backslash not followed by
        // "x" and two hex digits is copied as it is. Example: "My\x20Disk" reads "20" at i=2,
        // appends a blank and moves i past the escape, giving "My Disk".
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3])) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct ProbeFree {
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};

std::string ProbedLabel(const std::string& devicePath)
{
    // The unique_ptr frees the probe on every return path below, including the early failures.
    std::unique_ptr<std::remove_pointer_t<blkid_probe>, ProbeFree> probe(
        blkid_new_probe_from_filename(devicePath.c_str()));
    if (!probe)
        return {};
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL);
    const char* label = nullptr;
    // Any nonzero result of the safe probe (nothing found, more than one candidate, an error), or
    // a missing LABEL value, gives "".
    if (blkid_do_safeprobe(probe.get()) != 0 || blkid_probe_lookup_value(probe.get(), "LABEL", &label, nullptr) != 0)
        return {};
    return label ? std::string(label) : std::string();
}

} // namespace

BlockDevice::BlockDevice(std::string sysRoot, std::string udevData)
    : sysRoot_(std::move(sysRoot)), udevData_(std::move(udevData))
{
}

bool BlockDevice::IsRemovable(unsigned major, unsigned minor) const
{
    std::error_code error;
    // canonical resolves the /sys/dev/block/M:m link to the device's real directory, so
    // parent_path below reaches the disk. An unknown device number sets the error and gives false.
    fs::path device = fs::canonical(fs::path(sysRoot_) / "dev" / "block" / DeviceNumber(major, minor), error);
    if (error)
        return false;
    // A partition carries no flag of its own: the disk it belongs to is its parent directory.
    if (fs::exists(device / "partition", error))
        device = device.parent_path();
    std::ifstream flag(device / "removable");
    char value = '0';
    // A missing or unreadable file makes the extraction fail, which gives false; otherwise the
    // first character must be '1'.
    return flag >> value && value == '1';
}

bool BlockDevice::IsRemovable(const std::string& devicePath) const
{
    unsigned major = 0, minor = 0;
    return BlockDeviceNumber(devicePath, major, minor) && IsRemovable(major, minor);
}

std::string BlockDevice::UdevLabel(unsigned major, unsigned minor) const
{
    // udev names a block device's record "b" plus its number, for example "/run/udev/data/b8:17";
    // when the file is missing, the loop reads nothing.
    std::ifstream record(udevData_ + "/b" + DeviceNumber(major, minor));
    const std::string key = "E:ID_FS_LABEL_ENC=";
    // Property lines start with "E:"; the first line with the key wins.
    for (std::string line; std::getline(record, line);)
        if (line.rfind(key, 0) == 0)
            return DecodeUdevEscapes(line.substr(key.size()));
    return {};
}

std::string BlockDevice::Label(const std::string& devicePath) const
{
    unsigned major = 0, minor = 0;
    if (!BlockDeviceNumber(devicePath, major, minor))
        return {};
    const std::string fromUdev = UdevLabel(major, minor);
    // udev's record comes first because it needs no access to the device. libblkid is tried only
    // when that record has no label or is missing.
    return fromUdev.empty() ? ProbedLabel(devicePath) : fromUdev;
}

} // namespace virlo
