// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/time.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace virlo::test {

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place and creates the directory with mode 0700; no test can
    // run without it, hence the abort.
    std::string pattern = (fs::temp_directory_path() / "virlo-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Tests take write bits away; give them back so everything can be removed.
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing; an error ends the walk instead.
    for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec))
            ::chmod(it->path().c_str(), 0700);
    ::chmod(path_.c_str(), 0700);
    fs::remove_all(path_, ec);
}

std::string TempDir::MakeFile(const std::string& relative, uint64_t size) const
{
    const std::string p = *this / relative;
    fs::create_directories(fs::path(p).parent_path());
    // Opening and closing creates the file or empties it; resize_file then extends it with zero
    // bytes to `size`.
    std::ofstream(p, std::ios::binary).close();
    fs::resize_file(p, size);
    return p;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempDir::MakeFileWith(const std::string& relative, const std::string& contents) const
{
    const std::string p = *this / relative;
    fs::create_directories(fs::path(p).parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete once the path is returned.
    std::ofstream(p, std::ios::binary) << contents;
    return p;
}

std::string TempDir::MakeDir(const std::string& relative) const
{
    const std::string p = *this / relative;
    fs::create_directories(p);
    return p;
}

void SetModificationTime(const std::string& path, int64_t seconds)
{
    // Access and modification times both get the same second; lutimes changes a symbolic link
    // itself, not its target.
    struct timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ::lutimes(path.c_str(), times);
}

} // namespace virlo::test
