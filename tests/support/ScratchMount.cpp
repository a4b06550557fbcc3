// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchMount.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared so posix_spawnp can hand the child the test's own environment, including variables set
// earlier with setenv.
extern char** environ;

namespace virlo::test {

bool RunProgram(const std::vector<std::string>& arguments)
{
    // The pointers point into the strings of `arguments`, which outlive the spawn; the null entry
    // ends the list as exec requires.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go to /dev/null so that messages from mkfs, genisoimage or mount stay
    // out of the test log; standard input is inherited.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0], the same directories HasProgram looks through.
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // waitpid runs only when the spawn worked; a child that exits non-zero or is killed by a
    // signal gives false, so exit code 1 is a failure like a missing program.
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HasProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream directories(path ? path : "");
    // PATH is split at colons and empty entries are skipped, e.g. "/usr/bin::/bin" checks only
    // /usr/bin/name and /bin/name; an unset PATH finds nothing.
    for (std::string directory; std::getline(directories, directory, ':');)
        if (!directory.empty() && ::access((directory + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool KernelHasFileSystem(const std::string& fsType)
{
    std::ifstream table("/proc/filesystems");
    for (std::string line; std::getline(table, line);) {
        // Each line of /proc/filesystems ends with the type name after a tab, e.g. "nodev\ttmpfs";
        // with no tab the whole line is compared.
        const size_t tab = line.rfind('\t');
        if (line.substr(tab == std::string::npos ? 0 : tab + 1) == fsType)
            return true;
    }
    return false;
}

bool IsRoot()
{
    return ::geteuid() == 0;
}

ScratchMount::ScratchMount(Kind kind, const std::string& mountPoint, const std::string& source, int sizeMiB,
                           const std::string& label)
    : mountPoint_(mountPoint)
{
    // Each case sets mounted_; the Tmpfs, Ramfs and Bind cases set error_ here, while the image
    // helpers set error_ themselves on failure.
    switch (kind) {
    case Kind::Tmpfs:
    case Kind::Ramfs: {
        const char* type = kind == Kind::Tmpfs ? "tmpfs" : "ramfs";
        // Only tmpfs takes a size, in MiB: 64 gives "size=64m"; ramfs is given an empty option
        // string.
        const std::string options = kind == Kind::Tmpfs ? "size=" + std::to_string(sizeMiB) + "m" : "";
        mounted_ = ::mount(type, mountPoint.c_str(), type, 0, options.c_str()) == 0;
        // errno is read right after the failed mount, before any other call can overwrite it.
        error_ = mounted_ ? "" : std::strerror(errno);
        break;
    }
    case Kind::Bind:
        // MS_BIND ignores the type and data arguments; the source tree then also appears at the
        // mount point.
        mounted_ = ::mount(source.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
        break;
    case Kind::Ext4:
        mounted_ = MountExt4Image(sizeMiB, label);
        break;
    case Kind::Iso9660:
        mounted_ = MountDiscImage(source, label);
        break;
    }
}

bool ScratchMount::MountExt4Image(int sizeMiB, const std::string& label)
{
    // The image directory belongs to this object; members are destroyed after the destructor body,
    // so the image is removed only after the unmount.
    imageDirectory_ = std::make_unique<TempDir>();
    const std::string image = *imageDirectory_ / "image";
    // MakeFile creates the empty file and truncate extends it to sizeMiB << 20 bytes, e.g. 64
    // gives 67108864; the cast to off_t comes before the shift so large sizes do not overflow int.
    if (::truncate(imageDirectory_->MakeFile("image").c_str(), off_t(sizeMiB) << 20) != 0) {
        error_ = "cannot make the image file";
        return false;
    }
    std::vector<std::string> mkfs = {"mkfs.ext4", "-q", "-F", image};
    // The label goes in before the image path, which must stay last: {"mkfs.ext4", "-q", "-F",
    // "-L", label, image}.
    if (!label.empty())
        mkfs.insert(mkfs.end() - 1, {"-L", label});
    if (!RunProgram(mkfs)) {
        error_ = "mkfs.ext4 failed";
        return false;
    }
    return MountImage(image, "ext4", "loop");
}

bool ScratchMount::MountDiscImage(const std::string& source, const std::string& label)
{
    imageDirectory_ = std::make_unique<TempDir>();
    const std::string image = *imageDirectory_ / "disc.iso";
    if (!RunProgram({"genisoimage", "-quiet", "-V", label, "-o", image, source})) {
        error_ = "genisoimage failed";
        return false;
    }
    // Mounted read-only, as an ISO 9660 file system cannot be written.
    return MountImage(image, "iso9660", "loop,ro");
}

bool ScratchMount::MountImage(const std::string& image, const char* fsType, const char* options)
{
    // mount(8) finds a free loop device and lets it go again when the file system is unmounted.
    if (!RunProgram({"mount", "-t", fsType, "-o", options, image, mountPoint_})) {
        error_ = std::string("mount -o loop of an ") + fsType + " image failed";
        return false;
    }
    return true;
}

ScratchMount::~ScratchMount()
{
    // A failed mount leaves nothing to unmount; any image directory is still removed by its own
    // destructor.
    if (!mounted_)
        return;
    if (::umount2(mountPoint_.c_str(), 0) != 0)
        ::umount2(mountPoint_.c_str(), MNT_DETACH); // something still has it open: let it go when that ends
}

} // namespace virlo::test
