// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace virlo {

// Hash for unordered containers keyed by std::string that also takes a std::string_view, so a
// lookup by a view (an entry's name) builds no temporary string. Use with std::equal_to<>:
//   std::unordered_set<std::string, StringKeyHash, std::equal_to<>>
struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

} // namespace virlo
