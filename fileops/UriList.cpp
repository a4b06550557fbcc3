// SPDX-License-Identifier: GPL-3.0-or-later
#include "UriList.h"

#include "PercentEncoding.h"

#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace virlo {

namespace {

std::string HostName()
{
    char name[256] = {};
    // The buffer is one byte larger than the size passed, so the name stays NUL-terminated even
    // when gethostname cuts it; a failure gives "", which matches no host.
    return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

// The path of a local "file:" URI, or "" for anything else.
std::string LocalPath(const std::string& uri)
{
    const std::string scheme = "file:";
    // The scheme is compared after lowering the URI's characters, so "FILE:/x" matches; a bare
    // "file:" is rejected.
    if (uri.size() <= scheme.size() || !std::equal(scheme.begin(), scheme.end(), uri.begin(),
                                                   [](char a, char b) { return a == std::tolower(b); }))
        return {};
    std::string rest = uri.substr(scheme.size());
    if (rest.starts_with("//")) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return {};
        const std::string host = rest.substr(2, slash - 2);
        if (!host.empty() && host != "localhost" && host != HostName())
            return {};
        rest = rest.substr(slash);
    }
    // The query and fragment are cut before decoding, so an encoded "%23" remains part of the
    // name.
    const size_t end = rest.find_first_of("?#");
    rest = PercentDecoded(rest.substr(0, end));
    // A path cannot hold a NUL byte: "%00" would cut it short and name another file.
    if (!rest.starts_with('/') || rest.find('\0') != std::string::npos)
        return {};
    return rest;
}

} // namespace

std::string UriListOf(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& path : paths)
        list += "file://" + UriPathEncoded(path) + "\r\n";
    return list;
}

std::vector<std::string> LocalPathsOfUriList(const std::string& uriList)
{
    std::vector<std::string> paths;
    size_t start = 0;
    // Lines split on LF; a trailing CR and spaces are trimmed, and a last line with no newline is
    // still read.
    while (start < uriList.size()) {
        size_t end = uriList.find('\n', start);
        if (end == std::string::npos)
            end = uriList.size();
        std::string line = uriList.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (std::string path = LocalPath(line); !path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace virlo
