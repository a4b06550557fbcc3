// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemInfo.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace virlo {

std::optional<uint64_t> TotalMemoryBytes()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return std::nullopt;
    // totalram counts units of mem_unit bytes; the widening cast comes before the multiply so the
    // product cannot overflow a 32-bit unsigned long.
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

std::optional<uint64_t> FreeSpaceBytes(const std::string& path)
{
    struct statvfs fs {};
    if (::statvfs(path.c_str(), &fs) != 0)
        return std::nullopt;
    // f_bavail leaves out the blocks reserved for root and counts in units of f_frsize bytes.
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

} // namespace virlo
