// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The "text/uri-list" format in which files are dragged between programs, kept to raw bytes both
// ways, so that a name that is not UTF-8 crosses unchanged.
namespace virlo {

// One "file://" URI per path, percent-encoded byte by byte, each line ended by CR LF.
std::string UriListOf(const std::vector<std::string>& paths);

// The local paths of a uri-list, in its order: "file:" URIs with no host or "localhost"
// (percent-decoded to the raw bytes). Comments, other schemes and other hosts are left out, and so
// is a URI whose decoded path holds a NUL byte ("%00"): no file has such a name.
std::vector<std::string> LocalPathsOfUriList(const std::string& uriList);

} // namespace virlo
