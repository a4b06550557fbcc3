// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The message that keeps a dialog open because a typed number lies outside low..high.
inline std::string IntegerRangeMessage(int low, int high)
{
    return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

} // namespace virlo
