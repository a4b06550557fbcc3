// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

enum class DeletionAnswer { Proceed, Cancel, ProceedWithoutFurtherConfirmations };

// Asks before a hidden or system file inside a directory tree is deleted. The program shows the
// Confirm Deletion dialog; tests answer from a script.
class DeletionPrompt {
public:
    virtual ~DeletionPrompt() = default;
    virtual DeletionAnswer ConfirmDeletion(const std::string& message) = 0;
};

} // namespace virlo
