// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The single-entry changes of the information dialogs. Each returns 0 or an errno value.
namespace virlo {

// Renames a file or directory, never over an existing one (EEXIST). A change of letter case only
// is carried out on file systems that ignore case too, where the "existing" target is the source.
int RenameEntry(const std::string& from, const std::string& to);

// Gives the entry the attributes it can have here: only read-only changes anything (set: every
// write bit cleared; cleared: the owner's write bit set). A symbolic link has no permissions of its
// own and refuses a change (EPERM) rather than pass it to its target.
int SetEntryAttributes(const std::string& path, uint32_t attributes);

} // namespace virlo
