// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The directory that holds the program's sounds, song and help, with a trailing "/":
// $VIRLO_DATA_DIR when set, else ../share/virlo beside the running binary (both installed and in
// the build tree, which mirrors the installed layout).
std::string DataDirectory();

// How the profile keeps a file of the program's data: a path inside `dataDirectory` relative to it
// ("jet_short.wav", "extra/bell.wav"), so an installed or moved copy still finds it; any other
// path as it is.
std::string StoredDataPath(const std::string& path, const std::string& dataDirectory);
// The file a stored path names: a relative path (a bare name too) lies in `dataDirectory`, an
// absolute path is itself, "" stays "".
std::string ResolvedDataPath(const std::string& path, const std::string& dataDirectory);

} // namespace virlo
