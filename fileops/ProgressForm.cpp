// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressForm.h"

#include <cstdio>

namespace virlo {

void ProgressForm::Begin(OperationProgress::Kind kind)
{
    kind_ = kind;
    startedAt_ = clock_();
    currentFile_.clear();
    filesDone_ = bytesDone_ = 0;
    cancelRequested_ = false;
}

void ProgressForm::StartFile(const std::string& path)
{
    currentFile_ = path;
}

bool ProgressForm::TakeCancel()
{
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
    }
    return {};
}

std::string ProgressForm::CountsLine() const
{
    const char* verb = kind_ == OperationProgress::Kind::Copy   ? "copied"
                       : kind_ == OperationProgress::Kind::Move ? "moved"
                                                                : "deleted";
    std::string line = std::to_string(filesDone_) + (filesDone_ == 1 ? " file " : " files ") + verb;
    if (kind_ != OperationProgress::Kind::Delete)
        line += ", " + FormatByteCount(bytesDone_);
    return line;
}

std::string FormatByteCount(uint64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, unit >= 2 ? "%.2f %s" : "%.1f %s", value, units[unit]);
    return buffer;
}

} // namespace virlo
