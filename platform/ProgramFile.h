// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What counts as a program here, and where a program named without a path is found.
namespace virlo {

// A regular file (links followed) with the owner's execute bit whose first bytes are an ELF header
// or "#!". Anything else is data, whatever its mode: files on FAT and NTFS mounts all carry execute
// bits, and a data file handed to the kernel would be run by the shell as a script.
bool IsProgramFile(const std::string& path);

// The file a program name stands for, a regular file with execute permission: `program` itself
// when it holds a "/", else the first such file called `program` in a directory of $PATH (empty
// entries, which would mean the working directory, are skipped; without $PATH,
// /usr/local/bin:/usr/bin:/bin). Nothing when there is none.
std::optional<std::string> FindProgram(const std::string& program);

} // namespace virlo
