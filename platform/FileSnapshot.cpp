// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSnapshot.h"

#include "UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// How long a file must have stood unchanged before a read of it is trusted: longer than the clock
// tick in which file time stamps advance.
constexpr int64_t kSettleNanoseconds = 100'000'000;

int64_t Nanoseconds(const timespec& t)
{
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string ReadAll(int fd, size_t sizeHint)
{
    std::string bytes;
    bytes.reserve(sizeHint);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

bool FileSnapshot::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && Nanoseconds(modified) == Nanoseconds(other.modified) && Nanoseconds(changed) == Nanoseconds(other.changed);
}

bool FileSnapshot::Refresh()
{
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool changed = !last_ || last_->stamp;
        last_ = Read{std::nullopt, true};
        bytes_.clear();
        return changed;
    }
    const Stamp stamp {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (last_ && last_->settled && last_->stamp == stamp)
        return false;
    std::string bytes = ReadAll(fd.get(), static_cast<size_t>(st.st_size));
    // Right after a write every look reads the file again; what was made from the same bytes stays.
    const bool sameBytes = last_ && last_->stamp && bytes == bytes_;
    bytes_ = std::move(bytes);
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t sinceChange = Nanoseconds(now) - std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
    last_ = Read{stamp, std::abs(sinceChange) > kSettleNanoseconds};
    return !sameBytes;
}

} // namespace virlo
