// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChanges.h"

#include "FileTransfer.h"
#include "FindData.h"
#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace virlo {

int RenameEntry(const std::string& from, const std::string& to)
{
    const int error = RenameNoReplace(from, to);
    // A plain rename is used only when the names differ yet denote one file, as with a case-only
    // change on a case-insensitive file system.
    if (error == EEXIST && from != to && IsSameFile(from, to))
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    return error;
}

int SetEntryAttributes(const std::string& path, uint32_t attributes)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno;
    const mode_t mode = st.st_mode & 07777;
    // For example, 0644 set read-only becomes 0444. 0444 cleared becomes 0644, while 0644 cleared
    // stays 0644 and returns 0 without chmod.
    const mode_t wanted = (attributes & Attribute::ReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    if (wanted == mode)
        return 0;
    // This test comes after the no-change test, so a link is refused only when its bits would
    // really change.
    if (S_ISLNK(st.st_mode))
        return EPERM;
    return ::chmod(path.c_str(), wanted) == 0 ? 0 : errno;
}

} // namespace virlo
