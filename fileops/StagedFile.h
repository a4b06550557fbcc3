// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UniqueFd.h"

#include <string>
#include <sys/types.h>

namespace virlo {

// A file being written in its destination directory that only counts once it is published, so that
// a copy that fails or is stopped half-way never shows up as a truncated file: the destructor
// removes an unpublished file. Where the file system allows, the file has no name at all until
// published (O_TMPFILE); elsewhere it has a hidden temporary name. A small new file, written in one
// step, may instead be created under its real name (OpenAsTarget), which saves the publishing.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Opens the file for writing in `directory` (which ends in "/"). Returns 0 or an errno value.
    int Open(const std::string& directory);
    // Creates `target` itself for writing; fails with EEXIST when it exists. Publishing it (never
    // with `replace`) only keeps it.
    int OpenAsTarget(const std::string& target);
    int Fd() const { return fd_.get(); }
    // Gives the written file the name `target`. Without `replace` this fails with EEXIST when
    // `target` exists, atomically; with it, `target` is exchanged for the new file in one rename,
    // so either the old or the new contents are there, never a mixture. Returns 0 or an errno value.
    int Publish(const std::string& target, bool replace);

private:
    int PublishUnnamed(const std::string& target, bool replace);
    int PublishNamed(const std::string& target, bool replace);

    UniqueFd fd_;
    std::string directory_;
    std::string tempPath_; // empty while the file has no name
    bool underRealName_ = false;
    bool published_ = false;
};

// A name for a temporary entry in `directory` (ending in "/") that is unlikely to be taken.
std::string TemporaryName(const std::string& directory);

// Renames `from` to `to`, failing with EEXIST when `to` exists. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to);

} // namespace virlo
