// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "XdgDirectories.h"

#include <string>

namespace virlo {

// A fingerprint of what the desktop's associations are read from: every mimeapps.list (and
// defaults.list) that may exist, and everything under the "applications" directories (names,
// times of change and sizes, subdirectories included). It differs from an earlier one when a list
// was written, a desktop entry was added, removed or edited, or a file appeared where none was.
// Unreadable places count as missing.
std::string DesktopSourcesStamp(const XdgDirectories& dirs);

} // namespace virlo
