// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The directory that holds the program's sounds, song and help, with a trailing "/":
// $VIRLO_DATA_DIR when set, else ../share/virlo beside the running binary (both installed and in
// the build tree, which mirrors the installed layout).
std::string DataDirectory();

} // namespace virlo
