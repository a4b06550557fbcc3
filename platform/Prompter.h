// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The one way the program asks or tells the user something. Logic receives a Prompter and never
// opens a message box itself; the program passes the QMessageBox-backed one, tests a script.
class Prompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Exclamation, Question, Stop };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    // A message box with exactly this text, caption, buttons and icon; returns the button pressed
    // (Cancel when the box was closed without one).
    virtual Answer Message(const std::string& text, const std::string& caption, Buttons buttons,
                           Icon icon) = 0;
};

} // namespace virlo
