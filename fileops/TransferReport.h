// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// Why a copy or move left a file or directory out, or kept a source that was to go.
enum class LeftOutReason {
    Unreadable,             // the source could not be read (with the error)
    ReadOnlyTarget,         // the file to be replaced is read-only, so it is not replaced
    DirectoryInTheWay,      // a file was to replace a directory of the same name
    FileInTheWay,           // a directory was to go where a file of the same name is
    ChangedWhileMoved,      // the source changed during its move: the original and the copy stay
    SourceNotRemoved,       // the copy is complete but the source could not be removed (with the error)
    OtherFileSystem,        // another file system is mounted there: a move leaves it where it is
};

// The files and directories that one copy or move left out, and why, for one message at its end
// instead of a question or a silence for each.
class TransferReport {
public:
    // `error` is the errno value for the reasons that come with one.
    void Add(std::string path, LeftOutReason reason, int error = 0);
    bool Empty() const { return items_.empty(); }

    // The message: a first line for a copy or a move, each item's path with its reason under it
    // (the first ten, then how many more), and the read-only advice when a read-only file was not
    // replaced.
    std::string Message(bool move) const;

private:
    struct Item {
        std::string path;
        LeftOutReason reason;
        int error;
    };
    std::vector<Item> items_;
};

} // namespace virlo
