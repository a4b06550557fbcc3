// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace virlo::test {

// A file system mounted for one test and unmounted when the object goes, also when the test
// fails: a tmpfs, a ramfs (no extended attributes), an ext4 file system in an image file on a
// loop device (the image lives in a private temporary directory of its own), an ISO 9660 disc
// image of a directory on a loop device (read-only), or a bind mount of another directory. Mounting
// needs root, as the tests have here and in CI; Mounted() says whether it worked and Error() why
// not. The mount point must be an existing, empty directory; declare the object after the TempDir
// that holds the mount point, so that it is unmounted before that tree is removed.
class ScratchMount {
public:
    enum class Kind { Tmpfs, Ramfs, Ext4, Iso9660, Bind };

    // `source` is the directory a Bind mount shows or an Iso9660 disc holds; the size is that of a
    // tmpfs or an ext4 image; `label` the volume label of an ext4 image or a disc.
    ScratchMount(Kind kind, const std::string& mountPoint, const std::string& source = {}, int sizeMiB = 64,
                 const std::string& label = {});
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return mountPoint_; }
    // Path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return mountPoint_ + "/" + relative; }

private:
    bool MountExt4Image(int sizeMiB, const std::string& label);
    bool MountDiscImage(const std::string& source, const std::string& label);
    bool MountImage(const std::string& image, const char* fsType, const char* options);

    std::string mountPoint_;
    std::unique_ptr<TempDir> imageDirectory_;
    bool mounted_ = false;
    std::string error_;
};

// Runs a program with its arguments (no shell), its output discarded; true when it exits with 0.
bool RunProgram(const std::vector<std::string>& arguments);
// Whether a program of that name is on the PATH.
bool HasProgram(const std::string& program);
// Whether the running kernel can mount this file system type now (/proc/filesystems).
bool KernelHasFileSystem(const std::string& fsType);
// Whether the tests run as root (mounting needs it).
bool IsRoot();

} // namespace virlo::test
