// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTransfer.h"

#include "PathFunctions.h"
#include "StagedFile.h"
#include "UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace virlo {

namespace {

// Large enough to run at the disk's speed, small enough to keep the progress dialog responsive.
constexpr size_t kChunk = 4u << 20;
// A new file up to this size is written under its own name at once: it takes one chunk, so no stop
// can come half-way, and a failure removes it again.
constexpr off_t kDirectLimit = 1 << 20;

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// 0 when `target` may receive `source` (described by `st`).
int CheckTarget(const struct stat& st, const std::string& target, bool replace)
{
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? 0 : errno;
    if (SameInode(st, existing) || !replace)
        return EEXIST;
    if (S_ISDIR(existing.st_mode))
        return EISDIR;
    return 0;
}

// copy_file_range where the kernel and file systems allow it, else sendfile, else read and write.
class ByteCopier {
public:
    ByteCopier(int in, int out) : in_(in), out_(out) {}

    int CopyAll(const ChunkCallback& onChunk)
    {
        for (;;) {
            const ssize_t n = Step();
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return 0;
            if (onChunk && !onChunk(static_cast<uint64_t>(n)))
                return ECANCELED;
        }
    }

private:
    ssize_t Step()
    {
        if (method_ == Method::CopyRange) {
            const ssize_t n = ::copy_file_range(in_, nullptr, out_, nullptr, kChunk, 0);
            if (n >= 0 || !Unsupported(errno))
                return n;
            method_ = Method::SendFile;
        }
        if (method_ == Method::SendFile) {
            const ssize_t n = ::sendfile(out_, in_, nullptr, kChunk);
            if (n >= 0 || !Unsupported(errno))
                return n;
            method_ = Method::ReadWrite;
        }
        return ReadWrite();
    }

    ssize_t ReadWrite()
    {
        buffer_.resize(1u << 20);
        const ssize_t n = ::read(in_, buffer_.data(), buffer_.size());
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out_, buffer_.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno != EINTR)
                return -1;
            done += w > 0 ? w : 0;
        }
        return n;
    }

    static bool Unsupported(int error)
    {
        return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
    }

    enum class Method { CopyRange, SendFile, ReadWrite };
    int in_, out_;
    Method method_ = Method::CopyRange;
    std::vector<char> buffer_;
};

// Creates a link or special file at `target` with `make`; a replace makes it under a temporary
// name first and renames it over the old one.
template <typename Make>
int CreateNode(const std::string& target, bool replace, Make make)
{
    if (!replace)
        return make(target) == 0 ? 0 : errno;
    const std::string temp = TemporaryName(DirectoryPart(target));
    if (make(temp) != 0)
        return errno;
    if (::rename(temp.c_str(), target.c_str()) == 0)
        return 0;
    const int error = errno;
    ::unlink(temp.c_str());
    return error;
}

int CopyLink(const std::string& source, const struct stat& st, const std::string& target, bool replace)
{
    std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(source.c_str(), text.data(), text.size());
    if (n < 0)
        return errno;
    text.resize(static_cast<size_t>(n));
    const int error = CreateNode(target, replace, [&](const std::string& at) {
        return ::symlink(text.c_str(), at.c_str());
    });
    if (error == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    return error;
}

int CopySpecial(const struct stat& st, const std::string& target, bool replace)
{
    return CreateNode(target, replace, [&](const std::string& at) {
        return ::mknod(at.c_str(), st.st_mode, st.st_rdev);
    });
}

// A moved file keeps its owner where the user may give it away (root); elsewhere it belongs to
// the user, as any file the user creates.
void KeepOwner(int fd, const struct stat& st)
{
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        return;
}

int FlushDirectoryOf(const std::string& path)
{
    UniqueFd dir(::open(DirectoryPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir || ::fsync(dir.get()) != 0)
        return errno == EINVAL ? 0 : errno; // some file systems cannot sync a directory
    return 0;
}

int CopyRegular(const std::string& source, const std::string& target, bool replace,
                const ChunkCallback& onChunk, bool flush)
{
    // O_NONBLOCK: should a FIFO have taken the file's place, opening it must not wait for a writer.
    UniqueFd in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return EAGAIN; // it changed under us; passed over like a file in use
    StagedFile out;
    const bool direct = !replace && !flush && st.st_size <= kDirectLimit;
    if (const int error = direct ? out.OpenAsTarget(target) : out.Open(DirectoryPart(target)))
        return error;
    if (const int error = ByteCopier(in.get(), out.Fd()).CopyAll(onChunk))
        return error;
    if (flush)
        KeepOwner(out.Fd(), st);
    ::fchmod(out.Fd(), st.st_mode & 07777); // file systems without modes refuse; the copy still counts
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.Fd(), times);
    if (flush && ::fsync(out.Fd()) != 0)
        return errno;
    if (const int error = out.Publish(target, replace))
        return error;
    return flush ? FlushDirectoryOf(target) : 0;
}

} // namespace

int CopyFileTo(const std::string& source, const std::string& target, bool replace,
               const ChunkCallback& onChunk, bool flush)
{
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // A small new file checks for an existing target by its exclusive creation.
    const bool checkedOnCreation = S_ISREG(st.st_mode) && !replace && !flush && st.st_size <= kDirectLimit;
    if (const int error = checkedOnCreation ? 0 : CheckTarget(st, target, replace))
        return error;
    if (S_ISLNK(st.st_mode))
        return CopyLink(source, st, target, replace);
    if (!S_ISREG(st.st_mode))
        return CopySpecial(st, target, replace);
    return CopyRegular(source, target, replace, onChunk, flush);
}

int MoveFileTo(const std::string& source, const std::string& target, bool replace,
               const ChunkCallback& onChunk)
{
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0)
        return errno;
    if (const int error = CheckTarget(st, target, replace))
        return error;
    const int error = replace ? (::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno)
                              : RenameNoReplace(source, target);
    if (error != EXDEV || S_ISDIR(st.st_mode))
        return error;
    if (const int copyError = CopyFileTo(source, target, replace, onChunk, /*flush=*/true))
        return copyError;
    if (::unlink(source.c_str()) != 0) {
        const int unlinkError = errno;
        if (!replace)
            ::unlink(target.c_str());
        return unlinkError;
    }
    return 0;
}

int MakeDirectoryLike(const std::string& path, const std::string& templatePath, bool flushAcross)
{
    struct stat st {};
    const bool known = ::stat(templatePath.c_str(), &st) == 0;
    const mode_t mode = known ? (st.st_mode & 07777) : 0777;
    // The owner keeps full access to the copy so that it can be filled (and later deleted);
    // chmod because mkdir's mode passes through the umask.
    if (::mkdir(path.c_str(), mode | S_IRWXU) == 0) {
        ::chmod(path.c_str(), mode | S_IRWXU);
        struct stat made {};
        if (flushAcross && known && ::stat(path.c_str(), &made) == 0 && made.st_dev != st.st_dev)
            return FlushDirectoryOf(path);
        return 0;
    }
    if (errno != EEXIST)
        return errno;
    struct stat existing {};
    return ::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode) ? 0 : EEXIST;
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
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        return EACCES;
    return ::unlinkat(dirFd, name.c_str(), 0) == 0 ? 0 : errno;
}

bool IsDirectoryPath(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSameFile(const std::string& path, const std::string& other)
{
    struct stat a {}, b {};
    return ::lstat(path.c_str(), &a) == 0 && ::lstat(other.c_str(), &b) == 0 && SameInode(a, b);
}

} // namespace virlo
