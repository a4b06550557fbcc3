// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathFunctions.h"

#include <cctype>
#include <cstring>

namespace virlo {

std::string EnsureTrailingSeparator(const std::string& s)
{
    // The empty check comes first, so back() is never called on "" and "" gives "/".
    if (s.empty() || s.back() != kSeparator)
        return s + kSeparator;
    return s;
}

std::string WithoutTrailingSeparator(std::string path)
{
    // The size > 1 guard keeps "/" as "/"; "a//" becomes "a".
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

std::string ChildPath(const std::string& directory, std::string_view name)
{
    // "/home" and "x" give "/home/x"; "" and "x" give "/x".
    std::string path = EnsureTrailingSeparator(directory);
    path += name;
    return path;
}

bool IsFileNameChar(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    // The cast keeps isalnum defined for bytes above 0x7F, and those bytes are accepted before
    // isalnum, whose answer for them depends on the locale.
    if (c >= 0x80 || std::isalnum(c))
        return true;
    // c != 0 is needed because strchr also finds the string's terminating null, which would make
    // NUL count as a file-name character.
    return c != 0 && std::strchr(" !#%&()-^_{}~@`", c) != nullptr;
}

std::string FileNameOfPath(std::string_view s)
{
    // "a/b/" becomes "a/b" and gives "b"; "/" becomes "" and gives "".
    if (!s.empty() && s.back() == kSeparator)
        s.remove_suffix(1);
    const size_t cut = s.find_last_of(kSeparator);
    if (cut != std::string_view::npos)
        s.remove_prefix(cut + 1);
    return std::string(s.substr(0, 255));
}

std::string BaseName(std::string_view p)
{
    const std::string name = FileNameOfPath(p);
    const size_t dot = name.find('.');
    // The length is in bytes: "abc" gives "", "abcd" gives "abcd".
    if (dot == std::string::npos)
        return name.size() <= 3 ? std::string() : name;
    return name.substr(0, dot);
}

std::string Extension(std::string_view s)
{
    // Only the first dot counts, and the run stops at the next non-name character: "a.tar.gz"
    // gives "tar".
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos)
        return {};
    size_t end = dot + 1;
    while (end < s.size() && IsFileNameChar(s[end]))
        ++end;
    return std::string(s.substr(dot + 1, end - dot - 1));
}

std::string DirectoryPart(const std::string& p)
{
    const size_t cut = p.find_last_of(kSeparator);
    return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

std::optional<std::string> PathPrefix(int n, const std::string& p)
{
    const std::string dir = DirectoryPart(p);
    int seen = 0;
    for (size_t i = 0; i < dir.size(); ++i) {
        // For "/a/b/c" the directory part is "/a/b/". n=0 gives "/", n=1 gives "/a/", and n=3
        // gives nothing.
        if (dir[i] == kSeparator && seen++ == n)
            return dir.substr(0, i + 1);
    }
    return std::nullopt;
}

} // namespace virlo
