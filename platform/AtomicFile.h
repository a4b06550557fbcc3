// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// Writes `contents` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`, creating the parent directory when needed. Either the old or the new contents survive a
// crash, never a mixture. Returns false (and leaves `path` untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

} // namespace virlo
