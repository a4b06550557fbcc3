// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace virlo {

// Copies of names side by side in blocks of 64 KiB, so that a scene of 100,000 objects makes a few
// dozen allocations for its names instead of one for every name longer than a short string holds.
// A name kept stays where it is until the arena is cut back to a mark taken before it, or cleared.
class NameArena {
public:
    // A place in the arena: what was kept before it.
    struct Mark {
        size_t blocks = 0, used = 0;
    };

    // A copy of `text` in the arena.
    std::string_view Keep(std::string_view text);
    Mark Here() const { return {blocks_.size(), used_}; }
    // Forgets every name kept after `mark` was taken, giving back the blocks they alone filled.
    void CutBackTo(Mark mark);
    void Clear() { CutBackTo({}); }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };

    std::vector<Block> blocks_;
    size_t used_ = 0; // of the last block
};

} // namespace virlo
