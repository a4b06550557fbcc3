// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExtendedAttributes.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>
#include <vector>

namespace virlo {

namespace {

// Reads a list or a value through `get`, growing the buffer when the first guess is too small.
template <typename Get>
bool ReadGrowing(std::vector<char>& buffer, Get get)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t n = get(buffer.data(), buffer.size());
        if (n >= 0) {
            buffer.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
        const ssize_t needed = get(nullptr, 0);
        if (needed < 0)
            return false;
        buffer.resize(static_cast<size_t>(needed));
    }
    return false;
}

} // namespace

void CopyExtendedAttributes(int from, int to)
{
    std::vector<char> names(1024);
    if (!ReadGrowing(names, [&](char* data, size_t size) { return ::flistxattr(from, data, size); }))
        return;
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        value.resize(4096);
        if (!ReadGrowing(value, [&](char* data, size_t size) { return ::fgetxattr(from, name, data, size); }))
            continue;
        // A refusal (no support, no permission, too large) leaves this attribute out.
        ::fsetxattr(to, name, value.data(), value.size(), 0);
    }
}

} // namespace virlo
