// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OperationProgress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace virlo {

// The state of the progress dialog of copy, move and delete: what is being done, how much is done
// of the total that a quick count found before the work, how fast it goes and how long it will
// take, whether the user asked to stop, and whether the operation has run long enough to show the
// dialog at all (short operations never flash a window).
class ProgressForm {
public:
    // Milliseconds from any fixed point; the dialog passes a steady clock, tests their own.
    using Clock = std::function<int64_t()>;
    static constexpr int64_t kShowAfterMs = 500;
    // The rate and the time left are shown once the work has run this long.
    static constexpr int64_t kRateAfterMs = 1000;

    explicit ProgressForm(Clock clock) : clock_(std::move(clock)) {}

    // Starts a new operation, which counts its work first.
    void Begin(OperationProgress::Kind kind);
    void Counting(uint64_t files, uint64_t bytes);
    void SetTotal(uint64_t files, uint64_t bytes);
    void StartFile(const std::string& path);
    void AddBytes(uint64_t bytes) { bytesDone_ += bytes; }
    void FinishFile() { ++filesDone_; }
    void RequestCancel() { cancelRequested_ = true; }
    bool CancelRequested() const { return cancelRequested_; }
    bool TakeCancel();

    // True once the operation has run for half a second.
    bool ShouldShow() const { return clock_() - startedAt_ >= kShowAfterMs; }
    std::string Title() const;
    // The file being worked on, as the kernel's bytes.
    const std::string& CurrentFile() const { return currentFile_; }
    // "12 files copied, 3.4 MB" (deletions count files only).
    std::string CountsLine() const;
    // How much of the work is done, in thousandths (bytes, or files when there are no bytes to
    // write, as in a delete); none while the work is still being counted or the total is none.
    std::optional<int> Permille() const;
    // While counting: "Counting… 1,234 files, 56.7 MB" (a delete: files only). Then "3.4 MB of
    // 10.0 MB (34%)" or "120 of 400 files (30%)", followed, once the work has run a second, by
    // the rate and the time left: ", 12.3 MB/s, 5 seconds left" or ", 55 files/s, 5 seconds left".
    std::string FiguresLine() const;

private:
    Clock clock_;
    OperationProgress::Kind kind_ = OperationProgress::Kind::Copy;
    int64_t startedAt_ = 0;
    std::string currentFile_;
    uint64_t filesDone_ = 0;
    uint64_t bytesDone_ = 0;
    bool counting_ = false;
    uint64_t totalFiles_ = 0;
    uint64_t totalBytes_ = 0;
    int64_t workStartedAt_ = 0;
    bool cancelRequested_ = false;
};

// A count for people, with thousands separators: "1,234,567".
std::string FormatCount(uint64_t count);
// The time left for people: "less than a second left", "1 second left", "2 minutes 5 seconds
// left", "1 hour 3 minutes left".
std::string FormatTimeLeft(double seconds);

// A byte count for people: "512 bytes", "1.5 KB", "3.4 MB", "2.00 GB".
std::string FormatByteCount(uint64_t bytes);

} // namespace virlo
