// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace virlo::test {

bool RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ScratchMount::ScratchMount(Kind kind, const std::string& mountPoint, const std::string& source, int sizeMiB)
    : mountPoint_(mountPoint)
{
    switch (kind) {
    case Kind::Tmpfs: {
        const std::string options = "size=" + std::to_string(sizeMiB) + "m";
        mounted_ = ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
        break;
    }
    case Kind::Bind:
        mounted_ = ::mount(source.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
        break;
    case Kind::Ext4:
        mounted_ = MountExt4Image(sizeMiB);
        break;
    }
}

bool ScratchMount::MountExt4Image(int sizeMiB)
{
    imageDirectory_ = std::make_unique<TempDir>();
    const std::string image = *imageDirectory_ / "image";
    if (::truncate(imageDirectory_->MakeFile("image").c_str(), off_t(sizeMiB) << 20) != 0) {
        error_ = "cannot make the image file";
        return false;
    }
    if (!RunProgram({"mkfs.ext4", "-q", "-F", image})) {
        error_ = "mkfs.ext4 failed";
        return false;
    }
    // mount(8) finds a free loop device and lets it go again when the file system is unmounted.
    if (!RunProgram({"mount", "-t", "ext4", "-o", "loop", image, mountPoint_})) {
        error_ = "mount -o loop of an ext4 image failed";
        return false;
    }
    return true;
}

ScratchMount::~ScratchMount()
{
    if (!mounted_)
        return;
    if (::umount2(mountPoint_.c_str(), 0) != 0)
        ::umount2(mountPoint_.c_str(), MNT_DETACH); // something still has it open: let it go when that ends
}

} // namespace virlo::test
