// SPDX-License-Identifier: GPL-3.0-or-later
#include "StagedFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

constexpr mode_t kStagingMode = 0600; // the source's mode is applied when the data is complete

std::string ProcFdPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file gets its name through /proc; without /proc, temporary names serve.
bool CanNameUnnamedFiles()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

} // namespace

std::string TemporaryName(const std::string& directory)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, ".virlo-%d-%08x-%u.tmp", static_cast<int>(::getpid()), seed,
                  counter.fetch_add(1));
    return directory + buffer;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an existing name just as well;
    // without hard links either, look first.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

StagedFile::~StagedFile()
{
    if (!published_ && !tempPath_.empty())
        ::unlink(tempPath_.c_str());
}

int StagedFile::Open(const std::string& directory)
{
    directory_ = directory;
    if (CanNameUnnamedFiles()) {
        fd_.reset(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kStagingMode));
        if (fd_)
            return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = TemporaryName(directory);
        fd_.reset(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, kStagingMode));
        if (fd_) {
            tempPath_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int StagedFile::OpenAsTarget(const std::string& target)
{
    fd_.reset(::open(target.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, kStagingMode));
    if (!fd_)
        return errno;
    tempPath_ = target;
    underRealName_ = true;
    return 0;
}

int StagedFile::Publish(const std::string& target, bool replace)
{
    if (underRealName_) {
        published_ = true;
        return 0;
    }
    const int error = tempPath_.empty() ? PublishUnnamed(target, replace) : PublishNamed(target, replace);
    published_ = error == 0;
    return error;
}

int StagedFile::PublishUnnamed(const std::string& target, bool replace)
{
    const std::string source = ProcFdPath(fd_.get());
    if (!replace)
        return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    // Give it a temporary name first, then rename that over the old file in one step.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = TemporaryName(directory_);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (::rename(name.c_str(), target.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlink(name.c_str());
        return error;
    }
    return EEXIST;
}

int StagedFile::PublishNamed(const std::string& target, bool replace)
{
    if (replace)
        return ::rename(tempPath_.c_str(), target.c_str()) == 0 ? 0 : errno;
    return RenameNoReplace(tempPath_, target);
}

} // namespace virlo
