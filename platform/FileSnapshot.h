// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>

namespace virlo {

// The bytes of a small file that other processes may change at any time (the profile, the file
// classes), read again only when it changed. Every Refresh looks at the file's stamp (device, inode,
// size, modification and change times) and reads the bytes when the stamp differs from the last
// read's, or when the file had changed so shortly before the last read that a later change might
// not show in its stamp (time stamps advance in clock ticks). Anything but a regular file (missing,
// a FIFO, a device, a directory) reads as empty, without waiting.
class FileSnapshot {
public:
    explicit FileSnapshot(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // Looks at the file; true when Bytes() changed by this call (read afresh with other bytes, or
    // emptied), so that what was made from the bytes must be made again. The first call, and the
    // first after Forget, is true.
    bool Refresh();
    const std::string& Bytes() const { return bytes_; }
    // Makes the next Refresh read the file, whatever its stamp (after this program wrote it).
    void Forget() { last_.reset(); }

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        timespec changed {};
        bool operator==(const Stamp& other) const;
    };
    struct Read {
        std::optional<Stamp> stamp; // none: no regular file
        bool settled = false;       // the file had stood unchanged for a while when read
    };

    std::string path_;
    std::optional<Read> last_;
    std::string bytes_;
};

} // namespace virlo
