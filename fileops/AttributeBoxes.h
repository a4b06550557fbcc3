// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace virlo {

// The six attribute check boxes of the information dialogs, in their order on the dialog.
class AttributeBoxes {
public:
    struct Box {
        const char* label;
        uint32_t bit;
        // Only "Read Only" maps onto something a user can change here: hidden is the name's leading
        // dot, system the kind of file, and the others are never set.
        bool live;
    };
    static constexpr std::array<Box, 6> kBoxes{{
        {"Hidden", 0x2, false},
        {"System", 0x4, false},
        {"Read Only", 0x1, true},
        {"Archive", 0x20, false},
        {"Compressed", 0x800, false},
        {"Temporary", 0x100, false},
    }};

    std::array<bool, 6> checked{};

    static AttributeBoxes FromAttributes(uint32_t attributes);
    // The bits of the ticked boxes.
    uint32_t Bits() const;
};

} // namespace virlo
