// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace virlo {

// Writes `contents` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`, creating the parent directory when needed. Either the old or the new contents survive a
// crash, never a mixture. When `path` is a symbolic link (or a chain of them), the file it finally
// points to is the one replaced, in its own directory, and the link stays a link (a dangling link
// gets its target created). Returns false (and leaves everything untouched) on any failure, also
// when something other than a regular file stands at the target.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// Writes all of `contents` to the open file `fd`, resuming after interruptions and short writes.
// False when a write fails (errno tells why) or writes nothing.
bool WriteAll(int fd, const std::string& contents);

// The path that symbolic links at `path` finally lead to (`path` itself when it is no link); a
// relative link counts from the directory holding it. Nothing for a loop of links.
std::optional<std::string> FinalLinkTarget(const std::string& path);

} // namespace virlo
