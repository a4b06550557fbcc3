// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryNames.h"

#include <algorithm>
#include <sys/stat.h>


namespace virlo {

std::optional<DirectoryNames> DirectoryNames::Read(const std::string& path, DotEntries dots)
{
    UniqueDir dir = OpenDirectoryStream(path);
    if (!dir)
        return std::nullopt;
    DirectoryNames names;
    names.fd_ = ::dirfd(dir.get());
    names.dir_ = std::move(dir);
    // Most file systems give a directory the size of its listing, near enough: room for the names
    // at once spares copying them while they arrive.
    struct stat st {};
    if (::fstat(names.fd_, &st) == 0 && st.st_size > 0) {
        const auto expected = static_cast<size_t>(std::min<off_t>(st.st_size, off_t {1} << 28));
        names.bytes_.reserve(expected);
        names.starts_.reserve(expected / 16);
    }
    auto add = [&names](const char* name) {
        names.starts_.push_back(static_cast<uint32_t>(names.bytes_.size()));
        names.bytes_.append(name);
        names.bytes_.push_back('\0');
    };
    if (dots == DotEntries::Include) {
        add(".");
        add("..");
        names.dots_ = 2;
    }
    while (const dirent* e = ::readdir(names.dir_.get()))
        if (!IsDotOrDotDot(e->d_name))
            add(e->d_name);
    return names;
}

DirectoryNames::DirectoryNames(DirectoryNames&&) noexcept = default;
DirectoryNames& DirectoryNames::operator=(DirectoryNames&&) noexcept = default;
DirectoryNames::~DirectoryNames() = default;

bool DirectoryNames::Stat(size_t i, FindData& data) const
{
    if (StatEntry(fd_, bytes_.data() + starts_[i], data))
        return true;
    if (i >= dots_)
        return false;
    // A directory that lstat cannot describe any more still gets its dot entries, as directories.
    data = FindData {};
    data.attributes = Attribute::Directory;
    return true;
}

} // namespace virlo
