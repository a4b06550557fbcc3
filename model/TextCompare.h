// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// Order comparison of names without regard to case (Unicode-aware): negative, 0 or positive.
// Used for sorting only; whether two names are the same file is always an exact comparison.
int CompareNoCase(const std::string& a, const std::string& b);

} // namespace virlo
