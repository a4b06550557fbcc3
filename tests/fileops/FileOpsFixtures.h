// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SelectionSet.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace virlo::test {

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What a program prints, or "" when it cannot run.
inline std::string OutputOf(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// A selection of files, or of one directory, as the view hands them to copy, move and delete.
inline SelectionSet Files(const std::vector<std::string>& paths)
{
    SelectionSet s;
    s.paths = paths;
    return s;
}

inline SelectionSet Directory(const std::string& path)
{
    SelectionSet s;
    s.directorySelected = true;
    s.selectedDirectory = path;
    return s;
}

inline bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in a directory, sorted, without "." and "..".
inline std::vector<std::string> NamesIn(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Deterministic contents of `size` bytes that differ with `seed`.
inline std::string Pattern(size_t size, char seed)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>(seed + (i * 7) % 251);
    return s;
}

// What a tree holds, entry by entry (paths relative to its top, links not followed): the type,
// permission bits, size and a checksum of the contents or the link's target. Two snapshots are
// equal when nothing in the tree was lost, added or changed. A missing top gives an empty map.
inline std::map<std::string, std::string> TreeChecksums(const std::string& top)
{
    std::map<std::string, std::string> entries;
    const std::function<void(const std::string&)> walk = [&](const std::string& relative) {
        const std::string path = relative.empty() ? top : top + "/" + relative;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return;
        std::string contents;
        if (S_ISREG(st.st_mode)) {
            contents = ReadAll(path);
        } else if (S_ISLNK(st.st_mode)) {
            contents.resize(4096);
            contents.resize(static_cast<size_t>(std::max<ssize_t>(0, ::readlink(path.c_str(), contents.data(), contents.size()))));
        }
        uint64_t hash = 14695981039346656037ull; // FNV-1a
        for (const unsigned char c : contents)
            hash = (hash ^ c) * 1099511628211ull;
        std::ostringstream description;
        description << std::oct << st.st_mode << std::dec << " " << contents.size() << " " << std::hex << hash;
        entries[relative.empty() ? "." : relative] = description.str();
        if (S_ISDIR(st.st_mode))
            for (const std::string& name : NamesIn(path))
                walk(relative.empty() ? name : relative + "/" + name);
    };
    walk("");
    return entries;
}

// Runs `body` in a forked child and returns its exit code (its return value); -1 when it died.
inline int RunInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs `body` in a forked child whose files may not grow past `maxFileBytes` (writes beyond fail
// with EFBIG, as on a full disk, once SIGXFSZ is ignored). Returns as RunInChild.
inline int RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<int()>& body)
{
    return RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {maxFileBytes, maxFileBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return body();
    });
}

} // namespace virlo::test
