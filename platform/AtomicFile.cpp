// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

bool WriteAll(int fd, const std::string& contents)
{
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // An interrupted write retries the same bytes; a short write continues from where it
        // stopped.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure, since retrying it could loop forever.
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> FinalLinkTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) { // as many as the kernel follows
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        // One byte more than the link's reported length: a result that fills the buffer means the
        // target was cut off. A reported size of 0 gets 4096 bytes.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size())
            return std::nullopt;
        target.resize(static_cast<size_t>(length));
        // A relative target counts from the link's own directory: a link /a/b/l holding "x" leads
        // to /a/b/x.
        current = target.starts_with('/') ? target
                                          : (std::filesystem::path(current).parent_path() / target).string();
    }
    // Still a link after 40 hops, which is treated as a loop.
    return std::nullopt;
}

bool WriteFileAtomically(const std::string& linkOrPath, const std::string& contents)
{
    const std::optional<std::string> final = FinalLinkTarget(linkOrPath);
    if (!final)
        return false;
    const std::string& path = *final;
    struct stat old {};
    // The path is already the final target, so stat describes that file itself or finds nothing.
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    // A failure here is ignored; mkstemp then fails and the function returns false.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);

    // The temporary file sits beside the target, so rename stays within one file system; mkstemp
    // replaces the six X's.
    std::string temp = path + ".XXXXXX";
    UniqueFd fd(::mkstemp(temp.data()));
    if (!fd)
        return false;
    // Keep the permissions of the file being replaced, so a profile the user locked down stays so.
    ::fchmod(fd.get(), exists ? (old.st_mode & 07777) : 0644);
    // Synced before the rename, so the name never points at contents not yet on the disk.
    const bool written = WriteAll(fd.get(), contents) && ::fsync(fd.get()) == 0;
    fd.reset();
    // On any failure the temporary file is removed and the target stays as it was.
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace virlo
