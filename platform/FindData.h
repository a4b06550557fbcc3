// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace virlo {

// Attribute bits of a directory entry, with the meanings this program gives them on Linux.
namespace Attribute {
inline constexpr uint32_t ReadOnly = 0x1;     // the owner's write bit is clear
inline constexpr uint32_t Hidden = 0x2;       // the name begins with "." (not "." or "..")
inline constexpr uint32_t System = 0x4;       // device, FIFO or socket
inline constexpr uint32_t Directory = 0x10;   // S_ISDIR of lstat; a symbolic link never is one
inline constexpr uint32_t Archive = 0x20;     // never set here
inline constexpr uint32_t Temporary = 0x100;  // never set here
inline constexpr uint32_t Compressed = 0x800; // the inode's compression flag
} // namespace Attribute

// A file time that the file system does not keep (a birth time on ext2, say).
inline constexpr int64_t kNoFileTime = std::numeric_limits<int64_t>::min();

// What the enumeration knows about one entry: everything comes from one statx(AT_SYMLINK_NOFOLLOW)
// call, so a symbolic link describes itself, never its target. Times are seconds since the epoch.
struct FindData {
    uint32_t attributes = 0;
    int64_t creationTime = kNoFileTime;
    int64_t lastAccessTime = kNoFileTime;
    int64_t lastWriteTime = kNoFileTime;
    uint64_t size = 0; // 0 for directories, as their listings count no bytes
    std::string name;  // the kernel's bytes, not necessarily UTF-8
};

// Fills `data` for the entry `name` of the directory open as `dirFd` (AT_FDCWD with a full path
// works too). Returns false when the entry cannot be examined (it vanished, or access is denied).
// The name is given as a zero-terminated text; `data.name` is left as it was.
bool StatEntry(int dirFd, const char* name, FindData& data);
inline bool StatEntry(int dirFd, const std::string& name, FindData& data)
{
    return StatEntry(dirFd, name.c_str(), data);
}

// The attribute word for a mode, a name and the statx attribute flags.
uint32_t AttributesOf(uint32_t mode, std::string_view name, uint64_t statxAttributes);

// Whether `name` is "." or "..".
inline bool IsDotOrDotDot(std::string_view name)
{
    return name == "." || name == "..";
}

} // namespace virlo
