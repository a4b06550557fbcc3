// SPDX-License-Identifier: GPL-3.0-or-later
#include "NameArena.h"

#include <algorithm>
#include <cstring>

namespace virlo {

std::string_view NameArena::Keep(std::string_view text)
{
    if (text.empty())
        return {};
    // A new block is started when the text would overrun the current one, and that block's unused
    // tail is abandoned. A name longer than 64 KiB gets a block of exactly its size.
    if (blocks_.empty() || used_ + text.size() > blocks_.back().size) {
        const size_t size = std::max(kBlockBytes, text.size());
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
        used_ = 0;
    }
    char* at = blocks_.back().bytes.get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
}

void NameArena::CutBackTo(Mark mark)
{
    // Blocks after the mark are freed, ending every view into them. used_ goes back to the mark,
    // so later Keep calls overwrite the names cut from the mark's last block.
    blocks_.resize(std::min(mark.blocks, blocks_.size()));
    used_ = mark.used;
}

} // namespace virlo
