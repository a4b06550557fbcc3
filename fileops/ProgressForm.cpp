// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace virlo {

// Everything restarts here; the work clock equals the start time until SetTotal restarts it once
// counting ends.
void ProgressForm::Begin(OperationProgress::Kind kind)
{
    kind_ = kind;
    startedAt_ = clock_();
    currentFile_.clear();
    filesDone_ = bytesDone_ = 0;
    counting_ = true;
    totalFiles_ = totalBytes_ = 0;
    workStartedAt_ = startedAt_;
    cancelRequested_ = false;
}

// While counting, the running count stands in as the total that FiguresLine shows.
void ProgressForm::Counting(uint64_t files, uint64_t bytes)
{
    totalFiles_ = files;
    totalBytes_ = bytes;
}

void ProgressForm::SetTotal(uint64_t files, uint64_t bytes)
{
    // Reuses Counting to store the final totals, then leaves the counting phase and restarts the
    // work clock, so rate and time left leave out the counting.
    Counting(files, bytes);
    counting_ = false;
    workStartedAt_ = clock_();
}

void ProgressForm::StartFile(const std::string& path)
{
    currentFile_ = path;
}

bool ProgressForm::TakeCancel()
{
    // Consume-once: a second call without a new press returns false.
    const bool requested = cancelRequested_;
    cancelRequested_ = false;
    return requested;
}

std::string ProgressForm::Title() const
{
    switch (kind_) {
    case OperationProgress::Kind::Copy:
        return "Copying Files";
    case OperationProgress::Kind::Move:
        return "Moving Files";
    case OperationProgress::Kind::Delete:
        return "Deleting Files";
    case OperationProgress::Kind::Trash:
        return "Moving Files to the Trash";
    }
    // Reached only for a value outside the four kinds.
    return {};
}

std::string ProgressForm::CountsLine() const
{
    const char* verb = kind_ == OperationProgress::Kind::Copy   ? "copied"
                       : kind_ == OperationProgress::Kind::Move ? "moved"
                       : kind_ == OperationProgress::Kind::Trash ? "moved to the Trash"
                                                                 : "deleted";
    // One file reads "1 file copied"; only copy and move add a byte count, as deletes count no
    // bytes.
    std::string line = std::to_string(filesDone_) + (filesDone_ == 1 ? " file " : " files ") + verb;
    if (kind_ == OperationProgress::Kind::Copy || kind_ == OperationProgress::Kind::Move)
        line += ", " + FormatByteCount(bytesDone_);
    return line;
}

std::optional<int> ProgressForm::Permille() const
{
    // Progress goes by bytes when any were counted, else by files. 250 of 1000 bytes gives 250
    // permille; min keeps a file that grew meanwhile from passing 1000.
    const bool byBytes = totalBytes_ > 0;
    const uint64_t total = byBytes ? totalBytes_ : totalFiles_;
    if (counting_ || total == 0)
        return std::nullopt;
    const uint64_t done = std::min(byBytes ? bytesDone_ : filesDone_, total);
    return static_cast<int>(done * 1000 / total);
}

std::string ProgressForm::FiguresLine() const
{
    const bool deleting = kind_ == OperationProgress::Kind::Delete || kind_ == OperationProgress::Kind::Trash;
    const std::string files = " " + std::string(totalFiles_ == 1 ? "file" : "files");
    if (counting_)
        return "Counting\u2026 " + FormatCount(totalFiles_) + files + (deleting ? "" : ", " + FormatByteCount(totalBytes_));
    const std::optional<int> permille = Permille();
    if (!permille)
        return {};
    const bool byBytes = totalBytes_ > 0;
    const uint64_t done = byBytes ? bytesDone_ : filesDone_;
    const uint64_t total = byBytes ? totalBytes_ : totalFiles_;
    std::string line = byBytes ? FormatByteCount(done) + " of " + FormatByteCount(total)
                               : FormatCount(done) + " of " + FormatCount(total) + files;
    // Integer division truncates, so 999 permille shows as 99%.
    line += " (" + std::to_string(*permille / 10) + "%)";
    const int64_t elapsed = clock_() - workStartedAt_;
    // No rate before kRateAfterMs of work or while nothing is done, which also keeps the time-left
    // division away from a zero rate.
    if (elapsed < kRateAfterMs || done == 0)
        return line;
    const double perSecond = static_cast<double>(done) * 1000.0 / static_cast<double>(elapsed);
    line += ", " + (byBytes ? FormatByteCount(static_cast<uint64_t>(perSecond)) + "/s"
                            : FormatCount(static_cast<uint64_t>(perSecond)) + " files/s");
    const uint64_t left = total - std::min(done, total);
    // 3000 bytes left at 1000 bytes/s give 3 seconds left.
    return line + ", " + FormatTimeLeft(static_cast<double>(left) / perSecond);
}

std::string FormatCount(uint64_t count)
{
    std::string digits = std::to_string(count);
    // Commas go in from the right: "1234567" becomes "1234,567" at 4, then "1,234,567" at 1;
    // working leftward keeps the earlier positions valid.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

std::string FormatTimeLeft(double seconds)
{
    if (seconds < 1.0)
        return "less than a second left";
    // Rounded up: 59.2 seconds becomes 60, "1 minute left"; 3725 gives "1 hour 2 minutes left",
    // since hours drop the seconds.
    const auto whole = static_cast<uint64_t>(std::ceil(seconds));
    const auto unit = [](uint64_t n, const char* name) {
        return std::to_string(n) + " " + name + (n == 1 ? "" : "s");
    };
    if (whole < 60)
        return unit(whole, "second") + " left";
    if (whole < 3600)
        return unit(whole / 60, "minute") + (whole % 60 ? " " + unit(whole % 60, "second") : "") + " left";
    return unit(whole / 3600, "hour") + (whole % 3600 / 60 ? " " + unit(whole % 3600 / 60, "minute") : "") + " left";
}

std::string FormatByteCount(uint64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // Divides by 1024 up to TB at most: 2048 bytes give "2.0 KB", one and a half GiB "1.50 GB".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, unit >= 2 ? "%.2f %s" : "%.1f %s", value, units[unit]);
    return buffer;
}

} // namespace virlo
