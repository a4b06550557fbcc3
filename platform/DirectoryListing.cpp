// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace virlo {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

UniqueDir OpenDirectory(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* d = ::fdopendir(fd);
    if (!d)
        ::close(fd);
    return UniqueDir(d);
}

// A directory that lstat cannot describe any more still gets its dot entries, as directories.
FindData DotEntry(int dirFd, const char* name)
{
    FindData data;
    if (!StatEntry(dirFd, name, data))
        data.attributes = Attribute::Directory;
    data.name = name;
    return data;
}

// "." and ".." never reach here; a dot-directory is a subdirectory like any other.
bool IsSubdirectory(const dirent* e, int dirFd)
{
    if (e->d_type != DT_UNKNOWN)
        return e->d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool ListDirectory(const std::string& path, DotEntries dots,
                   const std::function<void(FindData&&)>& visit)
{
    UniqueDir dir = OpenDirectory(path);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    if (dots == DotEntries::Include) {
        visit(DotEntry(fd, "."));
        visit(DotEntry(fd, ".."));
    }
    while (const dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        if (IsDotOrDotDot(name))
            continue;
        FindData data;
        if (!StatEntry(fd, name, data))
            continue; // vanished between readdir and statx
        data.name = std::move(name);
        visit(std::move(data));
    }
    return true;
}

bool SummariseDirectory(const std::string& path, DirectorySummary& summary)
{
    summary = {};
    UniqueDir dir = OpenDirectory(path);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    summary.fileCount = 1; // "..", a file of size 0
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        if (IsDotOrDotDot(name))
            continue;
        if (IsSubdirectory(e, fd)) {
            ++summary.subdirCount;
            continue;
        }
        FindData data;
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
