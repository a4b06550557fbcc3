// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace virlo {

// Where copy, move and delete report what they are doing, and where they learn that the user
// wants to stop. The program's implementation is a progress dialog that appears when an operation
// runs long and keeps the event loop turning; the calls come between files and between chunks of a
// large file, always on the UI thread.
class OperationProgress {
public:
    enum class Kind { Copy, Move, Delete, Trash };

    virtual ~OperationProgress() = default;

    // An operation starts: counters and clock start from zero.
    virtual void Begin(Kind kind) = 0;
    // The quick count of the work ahead (WorkTally) found `files` files and `bytes` bytes so far.
    // False once Cancel was pressed: the count stops there, and the request stays for the
    // operation, which then stops (or asks) as it would for a Cancel during the work.
    virtual bool Counting(uint64_t files, uint64_t bytes) = 0;
    // The count is complete: the work ahead is `files` files and `bytes` bytes (none for a delete).
    virtual void SetTotal(uint64_t files, uint64_t bytes) = 0;
    virtual void StartFile(const std::string& path) = 0;
    virtual void AddBytes(uint64_t bytes) = 0;
    virtual void FinishFile() = 0;
    virtual void End() = 0;
    // Whether Cancel (or Escape while the dialog has the keyboard) was pressed since the last
    // call. The request is consumed: a "No" to the stop question carries on.
    virtual bool TakeCancel() = 0;
};

} // namespace virlo
