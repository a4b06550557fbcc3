// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UniqueFd.h"

#include <fcntl.h>
#include <string>

namespace virlo {

// A file being written in its destination directory that only appears under its real name once it
// is complete and published, so a copy that fails, is stopped or is killed half-way never shows up
// as a truncated file. Where the file system allows, the file has no name at all until published
// (O_TMPFILE), so even a killed copy leaves nothing behind; elsewhere it has a hidden temporary name
// that the destructor removes, and that RemoveStagingLeftovers removes after a kill.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Opens the file for writing in the directory open as `dirFd`, which must stay open until the
    // file is published or dropped. Returns 0 or an errno value.
    int Open(int dirFd);
    int Fd() const { return fd_.get(); }
    // Whether the file had to take a temporary name (the file system has no unnamed files).
    bool HasTemporaryName() const { return !tempName_.empty(); }
    // Gives the written file the name `name` in its directory. Without `replace` this fails with
    // EEXIST when the name is taken, atomically; with it, the old file is exchanged for the new one
    // in one rename, so either the old or the new contents are there, never a mixture. Returns 0
    // or an errno value; after a failure the file is still unpublished.
    int Publish(const std::string& name, bool replace);

private:
    int PublishUnnamed(const std::string& name, bool replace);
    // Gives the unnamed file the name `name` in its directory.
    int LinkAs(const std::string& name);
    int PublishNamed(const std::string& name, bool replace);

    UniqueFd fd_;
    int dirFd_ = -1;
    std::string tempName_; // empty while the file has no name
    bool published_ = false;
};

// A name for a temporary entry that is unlikely to be taken, and that says which process on which
// boot of this machine made it.
std::string TemporaryName();

// Removes the temporary files that staged copies of this program left in the directory open as
// `dirFd` when they were killed: those made during this boot by a process that no longer runs.
// Another running copy's files, and files of other machines sharing the directory, are kept.
void RemoveStagingLeftovers(int dirFd);

// Renames `from` in the directory `fromDir` to `to` in `toDir`, failing with EEXIST when `to`
// exists. Returns 0 or an errno value. AT_FDCWD with paths works too.
int RenameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to);
inline int RenameNoReplace(const std::string& from, const std::string& to)
{
    return RenameNoReplaceAt(AT_FDCWD, from, AT_FDCWD, to);
}

} // namespace virlo
