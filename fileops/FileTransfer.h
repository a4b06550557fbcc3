// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileDataCopier.h"
#include "FileIdentity.h"

#include <string>
#include <sys/stat.h>

// The file-system steps of copy, move and delete, done relative to open directories. None of them
// follows a symbolic link: a link is copied, moved and removed as a link.
namespace virlo {

class DirectoryHandle;
class HardLinkMap;

// How one step went: 0 or an errno value (ECANCELED when the chunk callback asked to stop), and
// whether that error lies with the source (it cannot be read, or cannot leave its directory)
// rather than with the destination.
struct TransferResult {
    int error = 0;
    bool atSource = false;
};

// What CopyEntryAt copied: the source as its data were read, and the copy it made.
struct CopiedFile {
    struct stat source {};
    FileId copy;                // filled for files with several names only
    bool temporaryName = false; // the copy was staged under a hidden name in its directory
};

// Copies the file, link or special file `name` of `from` to `targetName` in `to`, keeping its
// mode, modification and access times, extended attributes where the target has them, and its
// owner where this user may give it (root); when the copy's owner or group differs from the
// source's, the setuid and setgid bits are cleared, as `cp` does. A regular file is written under
// a staging name and appears under `targetName` only when complete. Without `replace` an existing
// target fails with EEXIST; with it, the old file is exchanged for the complete copy in one
// rename, so a failed or stopped replace leaves the old file whole. A copy onto the source itself
// (same file, whatever the name) fails with EEXIST and changes nothing. A directory gives EISDIR.
// With `links`, a file with several names whose copy this tree already holds becomes another link
// to that copy, and a copied one is remembered there. `copied`, when given, is filled on success.
TransferResult CopyEntryAt(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to,
                           const std::string& targetName, bool replace, const ChunkCallback& onChunk,
                           HardLinkMap* links = nullptr, CopiedFile* copied = nullptr);

// Renames `name` of `from` to `targetName` in `to`: files, links and whole directories. Without
// `replace` an existing target fails with EEXIST, as it does when the target is the source itself
// under another name. EXDEV when the two lie on different file systems: the caller copies then.
// Permission denied lies with the source when the destination directory is writable.
TransferResult RenameEntryAt(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to,
                             const std::string& targetName, bool replace);

// Creates the directory `name` in `parent` for a copy, accessible to its owner only while it is
// filled, and opens it as `made`. An existing directory of that name is opened and used as it is
// (`created` false); a non-directory in the way gives EEXIST.
int MakeDirectoryAt(const DirectoryHandle& parent, const std::string& name, DirectoryHandle& made, bool& created);
// Gives a directory made by MakeDirectoryAt what `source` has: owner where allowed, extended
// attributes, mode and times (last, once its contents are complete, as writing into it changes
// its times).
void FinishDirectory(const DirectoryHandle& made, const DirectoryHandle& source);

// Deletes a file or a link. A file whose owner write bit is clear is refused with EACCES, as the
// program's users expect of a read-only file; a directory gives EISDIR.
int RemoveFile(const std::string& path);
// The same for the entry `name` of the directory open as `dirFd`.
int RemoveFileAt(int dirFd, const std::string& name);

// Whether the file `st` describes counts as read-only: a file or special file whose owner write
// bit is clear (a link has no bits of its own).
bool IsReadOnly(const struct stat& st);

// Whether `path` is a directory itself (not a link to one).
bool IsDirectoryPath(const std::string& path);

// Whether `path` and `other` name the same file or directory (same device and inode).
bool IsSameFile(const std::string& path, const std::string& other);

} // namespace virlo
