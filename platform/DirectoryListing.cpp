// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryListing.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace virlo {

namespace {

// "." and ".." never reach here; a dot-directory is a subdirectory like any other.
bool IsSubdirectory(const dirent* e, int dirFd)
{
    // A known entry type is trusted; only when the file system leaves it unknown does fstatat
    // look, without following links, so a link to a directory counts as a file.
    if (e->d_type != DT_UNKNOWN)
        return e->d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void DirCloser::operator()(DIR* d) const
{
    ::closedir(d);
}

UniqueDir OpenDirectoryStream(const std::string& path)
{
    // O_DIRECTORY makes a path that is not a directory fail here rather than at the first read.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* d = ::fdopendir(fd);
    // When fdopendir fails, the descriptor is still ours to close.
    if (!d)
        ::close(fd);
    return UniqueDir(d);
}

bool SummariseDirectory(const std::string& path, DirectorySummary& summary)
{
    // Cleared first so a directory that cannot be opened leaves all counts at zero.
    summary = {};
    UniqueDir dir = OpenDirectoryStream(path);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    summary.fileCount = 1; // "..", a file of size 0
    while (const dirent* e = ::readdir(dir.get())) {
        const char* name = e->d_name;
        // The file system's own "." and ".." are skipped, since ".." was already counted above.
        if (IsDotOrDotDot(name))
            continue;
        if (IsSubdirectory(e, fd)) {
            ++summary.subdirCount;
            continue;
        }
        FindData data;
        // An entry that vanished between readdir and the stat is left out of every count.
        if (!StatEntry(fd, name, data))
            continue;
        ++summary.fileCount;
        summary.fileBytes += data.size;
        if (data.attributes & Attribute::Hidden)
            ++summary.hiddenCount;
        if (data.attributes & Attribute::System)
            ++summary.systemCount;
    }
    return true;
}

} // namespace virlo
