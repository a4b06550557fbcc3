// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReplacePrompt.h"

#include <string>

namespace virlo {

// The state of the Confirm Replacement dialog: the destination file in question and the button
// that ended it. Closing the dialog any other way is Cancel.
class ConfirmReplacementForm {
public:
    explicit ConfirmReplacementForm(std::string targetPath) : targetPath_(std::move(targetPath)) {}

    const std::string& TargetPath() const { return targetPath_; }
    ReplaceAnswer Answer() const { return answer_; }
    // The dialog's result code for the answer (1 replace, 2 cancel, 3 skip, 5 replace all).
    int ResultCode() const { return static_cast<int>(answer_); }
    void Choose(ReplaceAnswer answer) { answer_ = answer; }

private:
    std::string targetPath_;
    ReplaceAnswer answer_ = ReplaceAnswer::Cancel;
};

} // namespace virlo
