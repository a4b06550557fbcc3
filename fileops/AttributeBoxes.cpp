// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttributeBoxes.h"

namespace virlo {

// A box is ticked when its bit is set in attributes; bits that belong to no box are ignored. For
// example, 0x21 ticks Read Only and Archive.
AttributeBoxes AttributeBoxes::FromAttributes(uint32_t attributes)
{
    AttributeBoxes boxes;
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        boxes.checked[i] = attributes & kBoxes[i].bit;
    return boxes;
}

// This is the inverse of FromAttributes, but only the six known bits survive:
// FromAttributes(0x1021).Bits() gives 0x21.
uint32_t AttributeBoxes::Bits() const
{
    uint32_t bits = 0;
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        if (checked[i])
            bits |= kBoxes[i].bit;
    return bits;
}

} // namespace virlo
