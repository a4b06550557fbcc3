// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFile.h"

#include "UniqueFd.h"

#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

bool IsProgramFile(const std::string& path)
{
    // Non-blocking, so a FIFO that took the file's place after a check never hangs the caller.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // fstat on the opened descriptor checks the very file that was opened. Only the owner's
    // execute bit is tested, whoever runs the program.
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IXUSR))
        return false;
    char header[4] = {};
    // At most 4 bytes are read: a file holding just "#!" still passes, while an empty file or a
    // failed read gives an empty view and fails.
    const ssize_t got = ::pread(fd.get(), header, sizeof header, 0);
    const std::string_view start(header, got > 0 ? static_cast<size_t>(got) : 0);
    // The length 4 is given explicitly so the view holds exactly the 0x7f byte and "ELF".
    return start == std::string_view("\x7f" "ELF", 4) || start.starts_with("#!");
}

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    // stat follows links, and access checks execute permission for the calling user.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> FindProgram(const std::string& program)
{
    if (program.empty())
        return std::nullopt;
    // A name with a "/" is never searched for; a relative one resolves against the working
    // directory.
    if (program.find('/') != std::string::npos)
        return IsExecutableFile(program) ? std::optional(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    const std::string_view directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // "<=" lets the entry after the last ":" be tried; for "a:" the empty last entry is skipped,
    // and start then passes the size.
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        if (end == std::string_view::npos)
            end = directories.size();
        if (end > start) {
            const std::string candidate = std::string(directories.substr(start, end - start)) + "/" + program;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace virlo
