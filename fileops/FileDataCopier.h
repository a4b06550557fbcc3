// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace virlo {

// Called after every chunk of file data with the bytes just written; false stops the transfer.
using ChunkCallback = std::function<bool(uint64_t bytes)>;

// Copies the data of one open regular file into another, empty one. Only the data regions of a
// sparse file are copied (SEEK_DATA / SEEK_HOLE), so holes stay holes and the copy takes no more
// disk than the source. The data moves inside the kernel: copy_file_range where the two file
// systems allow it, else sendfile, else read and write. That copy_file_range fails between two
// file systems is remembered for the pair for the rest of the run, so a tree of small files does
// not pay a failing call for each.
class FileDataCopier {
public:
    // `source` describes `in` (its size decides how much is copied; a size of 0 reads to the end,
    // as some file systems do not know the size). `targetDevice` is the device of `out`.
    FileDataCopier(int in, const struct stat& source, int out, dev_t targetDevice);

    // Returns 0, an errno value, or ECANCELED when `onChunk` asked to stop.
    int CopyAll(const ChunkCallback& onChunk);

private:
    enum class Method { CopyRange, SendFile, ReadWrite };

    int CopyRegion(off_t from, off_t to, const ChunkCallback& onChunk);
    // One step of at most `length` bytes at `offset`; the bytes moved, 0 at the end of the file,
    // -1 with errno set.
    ssize_t Step(off_t offset, size_t length);
    ssize_t ReadWrite(off_t offset, size_t length);
    void GiveUpCopyRange();

    int in_, out_;
    struct stat source_;
    dev_t targetDevice_;
    Method method_;
    std::vector<char> buffer_; // for read and write only
};

} // namespace virlo
