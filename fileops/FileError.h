// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// The three failures a user can act on, with the numbers the messages are known by; everything
// else (an existing target, a file in use, a source that vanished) is Other.
enum class FileError { None = 0, AccessDenied = 5, DiskFull = 112, InvalidName = 123, Other = -1 };

// Sorts an errno value from a copy, move or directory creation into the classes above. EINVAL is
// an invalid name: the data-copy calls never report it (they fall back to plainer calls instead).
FileError ClassifyError(int error);

} // namespace virlo
