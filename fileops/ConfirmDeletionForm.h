// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeletionPrompt.h"

#include <string>

namespace virlo {

// The state of the Confirm Deletion dialog: the message it shows and whether it ended through
// "Proceed Without Further Confirmations". Closing it any other way than a Proceed is Cancel.
class ConfirmDeletionForm {
public:
    explicit ConfirmDeletionForm(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    bool NoFurtherConfirmations() const { return noFurtherConfirmations_; }
    DeletionAnswer Answer() const;

    void Proceed() { proceeded_ = true; }
    void ProceedWithoutFurtherConfirmations()
    {
        noFurtherConfirmations_ = true;
        proceeded_ = true;
    }

private:
    std::string message_;
    bool noFurtherConfirmations_ = false;
    bool proceeded_ = false;
};

} // namespace virlo
