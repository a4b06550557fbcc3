// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTransfer.h"

#include "DirectoryHandle.h"
#include "ExtendedAttributes.h"
#include "HardLinkMap.h"
#include "StagedFile.h"
#include "UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// A small new file checks for an existing target by publishing its copy: one call fewer for the
// usual case. A larger one looks first, so that no time goes into a copy that cannot be placed.
constexpr off_t kLookFirstSize = 1 << 20;

TransferResult SourceError(int error)
{
    return {error, true};
}

TransferResult TargetError(int error)
{
    return {error, false};
}

// 0 when `name` in `to` may receive the source `st`.
int CheckTarget(const struct stat& st, const DirectoryHandle& to, const std::string& name, bool replace)
{
    struct stat existing {};
    if (::fstatat(to.Fd(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (FileId::Of(st) == FileId::Of(existing) || !replace)
        return EEXIST;
    return S_ISDIR(existing.st_mode) ? EISDIR : 0;
}

// Gives the copy open as `fd` the source's owner and group where this user may, and says whether
// it now has both.
bool KeepOwner(int fd, const struct stat& st)
{
    if (::fchown(fd, st.st_uid, st.st_gid) == 0)
        return true;
    const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
    return groupKept && st.st_uid == ::geteuid();
}

// The mode for a copy: the source's, without setuid and setgid when the owner was not kept (a
// copy of another user's setuid program must not run as whoever made the copy).
mode_t CopyMode(const struct stat& st, bool ownerKept)
{
    const mode_t mode = st.st_mode & 07777;
    return ownerKept ? mode : mode & ~mode_t(S_ISUID | S_ISGID);
}

// Owner, extended attributes, mode and times of `source` onto the open copy `out`. File systems
// without modes or owners refuse some of it; the copy still counts.
void ApplyMetadata(int in, int out, const struct stat& source)
{
    const bool ownerKept = KeepOwner(out, source);
    CopyExtendedAttributes(in, out);
    ::fchmod(out, CopyMode(source, ownerKept));
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(out, times);
}

// Creates a link or special file as `name` in `to` with `make`; a replace makes it under a
// temporary name first and renames it over the old one.
template <typename Make>
int CreateNode(const DirectoryHandle& to, const std::string& name, bool replace, Make make)
{
    if (!replace)
        return make(name) == 0 ? 0 : errno;
    const std::string temp = TemporaryName();
    if (make(temp) != 0)
        return errno;
    if (::renameat(to.Fd(), temp.c_str(), to.Fd(), name.c_str()) == 0)
        return 0;
    const int error = errno;
    ::unlinkat(to.Fd(), temp.c_str(), 0);
    return error;
}

// Owner, mode and times for a new link or special file, set through its name.
void ApplyNodeMetadata(const DirectoryHandle& to, const std::string& name, const struct stat& st)
{
    const bool ownerKept = ::fchownat(to.Fd(), name.c_str(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW) == 0;
    if (!S_ISLNK(st.st_mode))
        ::fchmodat(to.Fd(), name.c_str(), CopyMode(st, ownerKept), 0);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(to.Fd(), name.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TransferResult CopyLink(const DirectoryHandle& from, const std::string& name, const struct stat& st,
                        const DirectoryHandle& to, const std::string& targetName, bool replace)
{
    std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlinkat(from.Fd(), name.c_str(), text.data(), text.size());
    if (n < 0)
        return SourceError(errno);
    text.resize(static_cast<size_t>(n));
    const int error = CreateNode(to, targetName, replace, [&](const std::string& at) {
        return ::symlinkat(text.c_str(), to.Fd(), at.c_str());
    });
    if (error == 0)
        ApplyNodeMetadata(to, targetName, st);
    return TargetError(error);
}

TransferResult CopySpecial(const struct stat& st, const DirectoryHandle& to, const std::string& targetName,
                           bool replace)
{
    const int error = CreateNode(to, targetName, replace, [&](const std::string& at) {
        return ::mknodat(to.Fd(), at.c_str(), st.st_mode, st.st_rdev);
    });
    if (error == 0)
        ApplyNodeMetadata(to, targetName, st);
    return TargetError(error);
}

TransferResult CopyRegular(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to,
                           const std::string& targetName, bool replace, const ChunkCallback& onChunk,
                           bool wantCopyId, CopiedFile& copied)
{
    // O_NONBLOCK: should a FIFO have taken the file's place, opening it must not wait for a writer.
    const UniqueFd in(::openat(from.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat& st = copied.source;
    if (!in || ::fstat(in.get(), &st) != 0)
        return SourceError(errno);
    if (!S_ISREG(st.st_mode))
        return SourceError(EAGAIN); // it changed under us; passed over like a file in use
    StagedFile out;
    if (const int error = out.Open(to.Fd()))
        return TargetError(error);
    copied.temporaryName = out.HasTemporaryName();
    if (const int error = FileDataCopier(in.get(), st, out.Fd(), to.Status().st_dev).CopyAll(onChunk))
        return TargetError(error);
    ApplyMetadata(in.get(), out.Fd(), st);
    struct stat made {};
    if (wantCopyId && ::fstat(out.Fd(), &made) == 0)
        copied.copy = FileId::Of(made);
    return TargetError(out.Publish(targetName, replace));
}

} // namespace

TransferResult CopyEntryAt(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to,
                           const std::string& targetName, bool replace, const ChunkCallback& onChunk,
                           HardLinkMap* links, CopiedFile* copied)
{
    CopiedFile record;
    struct stat& st = record.source;
    if (::fstatat(from.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return SourceError(errno);
    if (S_ISDIR(st.st_mode))
        return SourceError(EISDIR);
    const bool lookFirst = replace || !S_ISREG(st.st_mode) || st.st_size > kLookFirstSize;
    if (const int error = lookFirst ? CheckTarget(st, to, targetName, replace) : 0)
        return TargetError(error);
    if (links && S_ISREG(st.st_mode) && links->LinkToCopy(st, to, targetName) == 0) {
        if (copied)
            *copied = record;
        return {};
    }
    const bool severalNames = links && S_ISREG(st.st_mode) && st.st_nlink > 1;
    TransferResult result;
    if (S_ISLNK(st.st_mode))
        result = CopyLink(from, name, st, to, targetName, replace);
    else if (!S_ISREG(st.st_mode))
        result = CopySpecial(st, to, targetName, replace);
    else
        result = CopyRegular(from, name, to, targetName, replace, onChunk, severalNames, record);
    if (result.error == 0 && severalNames)
        links->Remember(st, to, targetName, record.copy);
    if (result.error == 0 && copied)
        *copied = record;
    return result;
}

TransferResult RenameEntryAt(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to,
                             const std::string& targetName, bool replace)
{
    int error = 0;
    if (!replace) {
        error = RenameNoReplaceAt(from.Fd(), name, to.Fd(), targetName);
    } else {
        struct stat st {};
        if (::fstatat(from.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return SourceError(errno);
        // rename() between two names of one file succeeds and does nothing: both names would stay.
        error = CheckTarget(st, to, targetName, true);
        if (error == 0 && ::renameat(from.Fd(), name.c_str(), to.Fd(), targetName.c_str()) != 0)
            error = errno;
    }
    if (error == ENOENT)
        return SourceError(error);
    if (error == EACCES || error == EPERM)
        return {error, ::faccessat(to.Fd(), ".", W_OK | X_OK, AT_EACCESS) == 0};
    return TargetError(error);
}

int MakeDirectoryAt(const DirectoryHandle& parent, const std::string& name, DirectoryHandle& made, bool& created)
{
    created = ::mkdirat(parent.Fd(), name.c_str(), S_IRWXU) == 0;
    if (!created && errno != EEXIST)
        return errno;
    made = parent.Child(name);
    if (made.IsOpen())
        return 0;
    return made.Error() == ENOTDIR || made.Error() == ELOOP ? EEXIST : made.Error();
}

void FinishDirectory(const DirectoryHandle& made, const DirectoryHandle& source)
{
    const struct stat& st = source.Status();
    const bool ownerKept = KeepOwner(made.Fd(), st);
    CopyExtendedAttributes(source.Fd(), made.Fd());
    ::fchmod(made.Fd(), CopyMode(st, ownerKept));
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(made.Fd(), times);
}

int RemoveFile(const std::string& path)
{
    return RemoveFileAt(AT_FDCWD, path);
}

int RemoveFileAt(int dirFd, const std::string& name)
{
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (IsReadOnly(st))
        return EACCES;
    return ::unlinkat(dirFd, name.c_str(), 0) == 0 ? 0 : errno;
}

bool IsReadOnly(const struct stat& st)
{
    return !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR);
}

bool IsDirectoryPath(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSameFile(const std::string& path, const std::string& other)
{
    struct stat a {}, b {};
    return ::lstat(path.c_str(), &a) == 0 && ::lstat(other.c_str(), &b) == 0 && FileId::Of(a) == FileId::Of(b);
}

} // namespace virlo
