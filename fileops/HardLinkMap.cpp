// SPDX-License-Identifier: GPL-3.0-or-later
#include "HardLinkMap.h"

#include "DirectoryHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace virlo {

int HardLinkMap::LinkToCopy(const struct stat& source, const DirectoryHandle& dir, const std::string& name) const
{
    const auto found = copies_.find(FileId::Of(source));
    if (found == copies_.end() || !found->second.source.IsVersionOf(source))
        return ENOENT;
    // The copy is reached by its path: holding a descriptor for every such file could exhaust
    // them. Whatever the path leads to is checked before the link counts.
    if (::linkat(AT_FDCWD, found->second.path.c_str(), dir.Fd(), name.c_str(), 0) != 0)
        return errno;
    struct stat linked {};
    if (::fstatat(dir.Fd(), name.c_str(), &linked, AT_SYMLINK_NOFOLLOW) == 0 && FileId::Of(linked) == found->second.id)
        return 0;
    ::unlinkat(dir.Fd(), name.c_str(), 0);
    return EAGAIN;
}

void HardLinkMap::Remember(const struct stat& source, const DirectoryHandle& dir, const std::string& name, FileId copy)
{
    copies_[FileId::Of(source)] = {FileVersion::Of(source), dir.PathOf(name), copy};
}

} // namespace virlo
