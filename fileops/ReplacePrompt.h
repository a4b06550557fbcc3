// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The answers of the Confirm Replacement dialog, valued as the dialog's result codes.
enum class ReplaceAnswer { Replace = 1, Cancel = 2, Skip = 3, ReplaceAll = 5 };

// Asks whether an existing file in the destination may be written over. The program shows the
// Confirm Replacement dialog; tests answer from a script.
class ReplacePrompt {
public:
    virtual ~ReplacePrompt() = default;
    virtual ReplaceAnswer AskReplace(const std::string& targetPath) = 0;
};

} // namespace virlo
