// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// A control of an options dialog and the profile key it edits: a colour button with its text, or
// a slider with its label.
struct KeyedControl {
    const char* text;
    const char* key;
};

} // namespace virlo
