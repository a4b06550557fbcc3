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
    enum class Kind { Copy, Move, Delete };

    virtual ~OperationProgress() = default;

    // An operation starts: counters and clock start from zero.
    virtual void Begin(Kind kind) = 0;
    virtual void StartFile(const std::string& path) = 0;
    virtual void AddBytes(uint64_t bytes) = 0;
    virtual void FinishFile() = 0;
    virtual void End() = 0;
    // Whether Cancel (or Escape while the dialog has the keyboard) was pressed since the last
    // call. The request is consumed: a "No" to the stop question carries on.
    virtual bool TakeCancel() = 0;
};

} // namespace virlo
