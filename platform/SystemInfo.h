// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace virlo {

// Total physical memory of the machine in bytes (nothing when it cannot be read).
std::optional<uint64_t> TotalMemoryBytes();
// Bytes available to this user on the file system holding `path` (nothing when unreadable).
std::optional<uint64_t> FreeSpaceBytes(const std::string& path);

} // namespace virlo
