// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <functional>

class QPainter;

namespace virlo {

// The program's own generic 16x16 icons, drawn in code: a file, a folder and a drive. Lists show
// them wherever nothing more specific (an associated program's icon) is known. Call them only while
// a QGuiApplication exists.
class ProgramIcons {
public:
    static constexpr int kSize = 16;

    static QPixmap File();
    static QPixmap Folder();
    static QPixmap Drive();

    // A transparent 16x16 pixmap painted by `draw` without antialiasing, so lines stay sharp at this
    // size: how every program icon is made.
    static QPixmap Paint(const std::function<void(QPainter&)>& draw);
};

} // namespace virlo
