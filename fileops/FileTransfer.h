// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The file-system steps of copy, move and delete. Each returns 0 or an errno value (ECANCELED when
// the chunk callback asked to stop). None of them follows a symbolic link: a link is copied, moved
// and removed as a link.
namespace virlo {

// Called after every chunk of file data with the bytes just written; false stops the transfer.
using ChunkCallback = std::function<bool(uint64_t bytes)>;

// Copies the file, link or special file `source` to `target`, keeping the mode and the access and
// modification times. Without `replace` an existing `target` fails with EEXIST; with it the old
// file is exchanged for the complete copy in one rename. A copy onto the source itself (same file,
// whatever the name) fails with EEXIST and changes nothing. With `flush` the data and the new name
// reach the disk before this returns (and the owner is kept where allowed). A copy that fails or
// is stopped leaves no file under `target`'s name. A directory `source` fails with EISDIR.
int CopyFileTo(const std::string& source, const std::string& target, bool replace,
               const ChunkCallback& onChunk, bool flush = false);

// Moves `source` to `target` by renaming it; across file systems by a flushed copy followed by the
// removal of the source (when the source cannot be removed, a new copy made without `replace` is
// taken back, so there is still exactly one). Existing targets as in CopyFileTo. A directory is
// only renamed, never copied (EXDEV then).
int MoveFileTo(const std::string& source, const std::string& target, bool replace,
               const ChunkCallback& onChunk);

// Creates the directory `path` with the permissions of the directory `templatePath` (and full
// access for the owner). With `flushAcross`, on another file system than the template's, its name
// reaches the disk before this returns: a move removes sources once their copies are on the disk,
// and a copy is only there when the directory holding it is. An existing directory counts as
// created (0); an existing non-directory gives EEXIST.
int MakeDirectoryLike(const std::string& path, const std::string& templatePath, bool flushAcross = false);

// Deletes a file or a link. A file whose owner write bit is clear is refused with EACCES, as the
// program's users expect of a read-only file; a directory gives EISDIR.
int RemoveFile(const std::string& path);
// The same for the entry `name` of the directory open as `dirFd`.
int RemoveFileAt(int dirFd, const std::string& name);

// Whether `path` is a directory itself (not a link to one).
bool IsDirectoryPath(const std::string& path);

// Whether `path` and `other` name the same file or directory (same device and inode).
bool IsSameFile(const std::string& path, const std::string& other);

} // namespace virlo
