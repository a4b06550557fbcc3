// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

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
};

} // namespace virlo
