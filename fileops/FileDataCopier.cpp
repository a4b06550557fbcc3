// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDataCopier.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <mutex>
#include <set>
#include <sys/sendfile.h>
#include <unistd.h>
#include <utility>

namespace virlo {

namespace {

// Large enough to run at the disk's speed, small enough to keep the progress dialog responsive.
constexpr size_t kChunk = 4u << 20;
constexpr off_t kToTheEnd = std::numeric_limits<off_t>::max();

// Pairs of devices (source, target) between which copy_file_range has failed.
class CopyRangeRefusals {
public:
    bool Contains(dev_t from, dev_t to)
    {
        const std::lock_guard lock(mutex_);
        return pairs_.contains({from, to});
    }
    void Add(dev_t from, dev_t to)
    {
        const std::lock_guard lock(mutex_);
        pairs_.insert({from, to});
    }

private:
    std::mutex mutex_;
    std::set<std::pair<dev_t, dev_t>> pairs_;
};

CopyRangeRefusals& Refusals()
{
    static CopyRangeRefusals refusals;
    return refusals;
}

// Errors that mean "not this way between these files", not a failure of the copy itself.
bool Unsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

// Whether the file has fewer blocks than its size needs: only then can it have holes to keep.
bool MayHaveHoles(const struct stat& st)
{
    return st.st_size > 0 && static_cast<uint64_t>(st.st_blocks) * 512 < static_cast<uint64_t>(st.st_size);
}

} // namespace

FileDataCopier::FileDataCopier(int in, const struct stat& source, int out, dev_t targetDevice)
    : in_(in), out_(out), source_(source), targetDevice_(targetDevice),
      method_(Refusals().Contains(source.st_dev, targetDevice) ? Method::SendFile : Method::CopyRange)
{
}

int FileDataCopier::CopyAll(const ChunkCallback& onChunk)
{
    if (!MayHaveHoles(source_))
        return CopyRegion(0, source_.st_size > 0 ? source_.st_size : kToTheEnd, onChunk);
    for (off_t offset = 0; offset < source_.st_size;) {
        const off_t data = ::lseek(in_, offset, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break; // only a hole up to the end
            if (offset == 0 && errno == EINVAL)
                return CopyRegion(0, source_.st_size, onChunk); // no hole information here
            return errno;
        }
        const off_t hole = std::min(::lseek(in_, data, SEEK_HOLE), source_.st_size);
        if (hole < 0)
            return errno;
        if (const int error = CopyRegion(data, hole, onChunk))
            return error;
        offset = hole;
    }
    // The size makes the holes: a trailing hole, or a file that is all hole.
    return ::ftruncate(out_, source_.st_size) == 0 ? 0 : errno;
}

int FileDataCopier::CopyRegion(off_t from, off_t to, const ChunkCallback& onChunk)
{
    for (off_t offset = from; offset < to;) {
        const size_t length = static_cast<size_t>(std::min<off_t>(to - offset, kChunk));
        const ssize_t n = Step(offset, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0; // the file ended early: it shrank meanwhile
        offset += n;
        if (onChunk && !onChunk(static_cast<uint64_t>(n)))
            return ECANCELED;
    }
    return 0;
}

ssize_t FileDataCopier::Step(off_t offset, size_t length)
{
    if (method_ == Method::CopyRange) {
        loff_t inOffset = offset, outOffset = offset;
        const ssize_t n = ::copy_file_range(in_, &inOffset, out_, &outOffset, length, 0);
        if (n >= 0 || !Unsupported(errno))
            return n;
        GiveUpCopyRange();
    }
    if (method_ == Method::SendFile) {
        off_t inOffset = offset;
        if (::lseek(out_, offset, SEEK_SET) < 0)
            return -1;
        const ssize_t n = ::sendfile(out_, in_, &inOffset, length);
        if (n >= 0 || !Unsupported(errno))
            return n;
        method_ = Method::ReadWrite;
    }
    return ReadWrite(offset, length);
}

void FileDataCopier::GiveUpCopyRange()
{
    method_ = Method::SendFile;
    Refusals().Add(source_.st_dev, targetDevice_);
}

ssize_t FileDataCopier::ReadWrite(off_t offset, size_t length)
{
    buffer_.resize(1u << 20);
    const ssize_t n = ::pread(in_, buffer_.data(), std::min(length, buffer_.size()), offset);
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(out_, buffer_.data() + done, static_cast<size_t>(n - done), offset + done);
        if (w < 0 && errno != EINTR)
            return -1;
        done += w > 0 ? w : 0;
    }
    return n;
}

} // namespace virlo
