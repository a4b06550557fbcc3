// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// What a file search fills: the full paths of the matches in the order found, and, for a dialog
// that shows its progress, each directory as the search enters it. A list that answers true to
// Stopped() ends the search soon: it is asked between directories and between batches of entries.
class SearchList {
public:
    virtual ~SearchList() = default;
    virtual void Add(std::string path) = 0;
    virtual void Entering(const std::string& /*directory*/) {}
    virtual bool Stopped() const { return false; }
};

} // namespace virlo
