// SPDX-License-Identifier: GPL-3.0-or-later
#include "StagedFile.h"

#include "DirectoryEntries.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

constexpr mode_t kStagingMode = 0600; // the source's mode is applied when the data is complete
constexpr const char* kTemporaryPrefix = ".virlo-";

std::string ProcFdPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file is named from its descriptor, or through /proc where the kernel refuses that;
// without /proc, temporary names serve, as nothing tells up front whether the kernel would allow
// the first. Asked once per process: a child may run where /proc is not.
bool CanNameUnnamedFiles()
{
    static pid_t askedBy = 0;
    static bool available = false;
    if (::getpid() != askedBy) {
        askedBy = ::getpid();
        available = ::access("/proc/self/fd", X_OK) == 0;
    }
    return available;
}

// The first eight digits of this boot's random identity; empty where the kernel does not say.
const std::string& BootTag()
{
    static const std::string tag = [] {
        std::string id;
        std::ifstream("/proc/sys/kernel/random/boot_id") >> id;
        return id.size() >= 8 ? id.substr(0, 8) : std::string();
    }();
    return tag;
}

// Whether `name` is a temporary file that a process of this boot left behind when it died.
bool IsLeftover(const char* name)
{
    char boot[9] = {};
    int pid = 0;
    if (std::strncmp(name, kTemporaryPrefix, std::strlen(kTemporaryPrefix)) != 0
        || std::sscanf(name, ".virlo-%8[0-9a-f]-%d-", boot, &pid) != 2)
        return false;
    if (BootTag().empty() || BootTag() != boot || pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string TemporaryName()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%s-%d-%08x-%u.tmp", kTemporaryPrefix,
                  BootTag().empty() ? "0" : BootTag().c_str(), static_cast<int>(::getpid()), seed,
                  counter.fetch_add(1));
    return buffer;
}

void RemoveStagingLeftovers(int dirFd)
{
    const auto entries = ReadDirectoryEntries(dirFd);
    if (!entries)
        return;
    for (const DirectoryEntry& entry : *entries)
        if (!entry.IsDirectory() && IsLeftover(entry.name.c_str()))
            ::unlinkat(dirFd, entry.name.c_str(), 0);
}

int RenameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to)
{
    if (::renameat2(fromDir, from.c_str(), toDir, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an existing name just as well;
    // without hard links either, look first.
    if (::linkat(fromDir, from.c_str(), toDir, to.c_str(), 0) == 0) {
        ::unlinkat(fromDir, from.c_str(), 0);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    struct stat st {};
    if (::fstatat(toDir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromDir, from.c_str(), toDir, to.c_str()) == 0 ? 0 : errno;
}

StagedFile::~StagedFile()
{
    if (!published_ && !tempName_.empty())
        ::unlinkat(dirFd_, tempName_.c_str(), 0);
}

int StagedFile::Open(int dirFd)
{
    dirFd_ = dirFd;
    if (CanNameUnnamedFiles()) {
        fd_.reset(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kStagingMode));
        if (fd_)
            return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = TemporaryName();
        fd_.reset(::openat(dirFd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, kStagingMode));
        if (fd_) {
            tempName_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int StagedFile::Publish(const std::string& name, bool replace)
{
    const int error = tempName_.empty() ? PublishUnnamed(name, replace) : PublishNamed(name, replace);
    published_ = error == 0;
    return error;
}

int StagedFile::LinkAs(const std::string& name)
{
    // Straight from the descriptor where the kernel allows it (privileged callers, and since Linux
    // 6.10 the process that opened the file); else through /proc, which costs a path walk. Older
    // kernels refuse an unprivileged caller with ENOENT.
    if (::linkat(fd_.get(), "", dirFd_, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    const std::string source = ProcFdPath(fd_.get());
    return ::linkat(AT_FDCWD, source.c_str(), dirFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int StagedFile::PublishUnnamed(const std::string& name, bool replace)
{
    if (!replace)
        return LinkAs(name);
    // Give it a temporary name first, then rename that over the old file in one step.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temp = TemporaryName();
        if (const int error = LinkAs(temp)) {
            if (error == EEXIST)
                continue;
            return error;
        }
        if (::renameat(dirFd_, temp.c_str(), dirFd_, name.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlinkat(dirFd_, temp.c_str(), 0);
        return error;
    }
    return EEXIST;
}

int StagedFile::PublishNamed(const std::string& name, bool replace)
{
    if (replace)
        return ::renameat(dirFd_, tempName_.c_str(), dirFd_, name.c_str()) == 0 ? 0 : errno;
    return RenameNoReplaceAt(dirFd_, tempName_, dirFd_, name);
}

} // namespace virlo
