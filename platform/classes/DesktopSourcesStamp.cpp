// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSourcesStamp.h"

#include <filesystem>
#include <sys/stat.h>

namespace virlo {

namespace {

// Appends the path and, when stat succeeds, the modification time to the nanosecond, the size and
// the inode. A missing file leaves only its path, so its later appearance changes the stamp; the
// inode also shows a file replaced by rename with the same time and size.
void AddFile(std::string& stamp, const std::string& path)
{
    struct stat st {};
    stamp += path;
    if (::stat(path.c_str(), &st) == 0)
        stamp += ' ' + std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ' '
                 + std::to_string(st.st_size) + ' ' + std::to_string(st.st_ino);
    stamp += '\n';
}

} // namespace

std::string DesktopSourcesStamp(const XdgDirectories& dirs)
{
    namespace fs = std::filesystem;
    std::string stamp;
    for (const std::string& list : dirs.MimeAppsLists())
        AddFile(stamp, list);
    for (const std::string& applications : dirs.ApplicationDirs()) {
        AddFile(stamp, applications);
        std::error_code error;
        // An iteration error ends the walk of this directory without failing the stamp; unreadable
        // subdirectories are skipped.
        for (fs::recursive_directory_iterator it(applications, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            AddFile(stamp, it->path().string());
    }
    return stamp;
}

} // namespace virlo
