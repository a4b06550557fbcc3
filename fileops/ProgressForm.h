// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OperationProgress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace virlo {

// The state of the progress dialog of copy, move and delete: what is being done, how much is done,
// whether the user asked to stop, and whether the operation has run long enough to show the
// dialog at all (short operations never flash a window).
class ProgressForm {
public:
    // Milliseconds from any fixed point; the dialog passes a steady clock, tests their own.
    using Clock = std::function<int64_t()>;
    static constexpr int64_t kShowAfterMs = 500;

    explicit ProgressForm(Clock clock) : clock_(std::move(clock)) {}

    void Begin(OperationProgress::Kind kind);
    void StartFile(const std::string& path);
    void AddBytes(uint64_t bytes) { bytesDone_ += bytes; }
    void FinishFile() { ++filesDone_; }
    void RequestCancel() { cancelRequested_ = true; }
    bool TakeCancel();

    // True once the operation has run for half a second.
    bool ShouldShow() const { return clock_() - startedAt_ >= kShowAfterMs; }
    std::string Title() const;
    // The file being worked on, as the kernel's bytes.
    const std::string& CurrentFile() const { return currentFile_; }
    // "12 files copied, 3.4 MB" (deletions count files only).
    std::string CountsLine() const;

private:
    Clock clock_;
    OperationProgress::Kind kind_ = OperationProgress::Kind::Copy;
    int64_t startedAt_ = 0;
    std::string currentFile_;
    uint64_t filesDone_ = 0;
    uint64_t bytesDone_ = 0;
    bool cancelRequested_ = false;
};

// A byte count for people: "512 bytes", "1.5 KB", "3.4 MB", "2.00 GB".
std::string FormatByteCount(uint64_t bytes);

} // namespace virlo
