// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkTally.h"

#include "DirectoryEntries.h"
#include "PathFunctions.h"
#include "UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// Often enough for a dialog that shows the count, seldom enough to cost nothing.
constexpr uint64_t kReportEvery = 256;

// The bytes a copy of the regular file `name` writes: its data regions, as the copy skips holes.
// Only a file with fewer blocks than its size needs can have holes, so only such a file is opened.
uint64_t DataBytes(int dirFd, const std::string& name, const struct stat& st)
{
    const auto size = static_cast<uint64_t>(st.st_size);
    if (static_cast<uint64_t>(st.st_blocks) * 512 >= size)
        return size;
    const UniqueFd fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return size;
    uint64_t data = 0;
    for (off_t offset = 0; offset < st.st_size;) {
        const off_t start = ::lseek(fd.get(), offset, SEEK_DATA);
        if (start < 0)
            return offset == 0 && errno == EINVAL ? size : data; // ENXIO: a hole to the end
        const off_t end = std::min(::lseek(fd.get(), start, SEEK_HOLE), st.st_size);
        if (end < start)
            return size;
        data += static_cast<uint64_t>(end - start);
        offset = end;
    }
    return data;
}

} // namespace

WorkTally::WorkTally(Purpose purpose, std::optional<dev_t> destinationDevice, Progress progress)
    : purpose_(purpose), destinationDevice_(destinationDevice), progress_(std::move(progress))
{
}

bool WorkTally::Report()
{
    if (++sinceReport_ < kReportEvery)
        return !stopped_;
    sinceReport_ = 0;
    if (progress_ && !progress_(totals_))
        stopped_ = true;
    return !stopped_;
}

void WorkTally::CountFile(int dirFd, const std::string& name, const struct stat& st)
{
    ++totals_.files;
    if (purpose_ != Purpose::Delete && S_ISREG(st.st_mode)) // a delete writes nothing
        totals_.bytes += DataBytes(dirFd, name, st);
}

bool WorkTally::Add(const std::string& path)
{
    if (stopped_)
        return false;
    const std::string bare = WithoutTrailingSeparator(path);
    const std::string name = FileNameOfPath(bare);
    if (!parent_.IsOpen() || DirectoryPart(bare) != parentPath_) {
        parentPath_ = DirectoryPart(bare);
        std::string ignored;
        parent_ = DirectoryHandle::OpenParentOf(bare, ignored);
    }
    const DirectoryHandle& parent = parent_;
    struct stat st {};
    if (!parent.IsOpen() || ::fstatat(parent.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return true; // gone or unreadable: the operation will say so
    const bool renamedWhole = purpose_ == Purpose::Move && destinationDevice_ == st.st_dev;
    if (!S_ISDIR(st.st_mode)) {
        if (renamedWhole)
            ++totals_.files;
        else
            CountFile(parent.Fd(), name, st);
        return Report();
    }
    if (renamedWhole)
        return Report();
    const DirectoryHandle directory = parent.Child(name);
    return !directory.IsOpen() || AddContentsOf(directory);
}

bool WorkTally::AddAll(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        if (!Add(path))
            return false;
    return true;
}

bool WorkTally::AddContentsOf(const DirectoryHandle& directory)
{
    const auto entries = ReadDirectoryEntries(directory.Fd());
    if (!entries)
        return !stopped_;
    for (const DirectoryEntry& entry : *entries) {
        if (entry.IsDirectory()) {
            const DirectoryHandle child = directory.Child(entry.name);
            const bool leftAlone = purpose_ != Purpose::Copy && child.IsOpen() && child.IsMountedInside(directory);
            if (child.IsOpen() && !leftAlone && !AddContentsOf(child))
                return false;
            continue;
        }
        struct stat st {};
        if (purpose_ == Purpose::Delete)
            st.st_mode = entry.type; // a delete needs no sizes: the listing's type will do
        else if (::fstatat(directory.Fd(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        CountFile(directory.Fd(), entry.name, st);
        if (!Report())
            return false;
    }
    return !stopped_;
}

} // namespace virlo
