// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace virlo {

// The small pictures of the layout dialog: the scene seen from above, the root box in front and
// two rows of three boxes behind it, the second row opened from the left box of the first,
// placed as LAYOUT 0, 1 or 2 places it.
class LayoutPictures {
public:
    static constexpr int kSize = 48;

    // The picture of `layout` (0..2), kSize x kSize pixels.
    static QPixmap Of(int layout);
};

} // namespace virlo
