// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace virlo::test {

// A fresh directory under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Creates a file (and its parent directories) holding `size` bytes, or `contents`.
    std::string MakeFile(const std::string& relative, uint64_t size = 0) const;
    std::string MakeFileWith(const std::string& relative, const std::string& contents) const;
    std::string MakeDir(const std::string& relative) const;

private:
    std::string path_;
};

// The whole contents of a file; empty when it cannot be read.
std::string FileText(const std::string& path);

// Sets a file's modification time (seconds since the epoch).
void SetModificationTime(const std::string& path, int64_t seconds);

} // namespace virlo::test
