// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Plain functions on paths, which are the kernel's bytes with "/" as the only separator.
namespace virlo {

inline constexpr char kSeparator = '/';

// "" becomes "/"; otherwise "/" is appended unless the text already ends in one.
std::string EnsureTrailingSeparator(const std::string& s);
// `path` without its trailing "/"s; "/" itself stays "/".
std::string WithoutTrailingSeparator(std::string path);
// The path of the entry `name` of the directory `directory`: EnsureTrailingSeparator(directory) + name.
std::string ChildPath(const std::string& directory, std::string_view name);
// Letters and digits (any byte of a multibyte UTF-8 character counts as a letter), and the
// characters space ! # % & ( ) - ^ _ { } ~ @ `.
bool IsFileNameChar(char ch);
// The last component, whole: one trailing "/" is dropped first; "" and "/" give "". At most 255
// bytes (NAME_MAX).
std::string FileNameOfPath(std::string_view p);
// FileNameOfPath(p) up to its first ".". A dotless name of at most three characters has an empty
// base name (such names sort first under the extension order).
std::string BaseName(std::string_view p);
// The run of file-name characters right after the first "." of `s`; "" when there is no ".".
std::string Extension(std::string_view s);
// `p` up to and including its last "/"; "" when it has none.
std::string DirectoryPart(const std::string& p);
// DirectoryPart(p) cut after its (n+1)-th "/", n counted from 0; nothing when it has fewer.
std::optional<std::string> PathPrefix(int n, const std::string& p);

} // namespace virlo
