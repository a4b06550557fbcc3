// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace virlo {

// The drive list's five 16x16 pictures, drawn by the program: a hard disk (fixed), a disc (CD-ROM),
// a disk on a network cable (remote), a memory chip (RAM disk) and a USB stick (removable, and any
// type not known). Call only while a QGuiApplication exists.
class DriveIcons {
public:
    static QPixmap For(int driveType);
};

} // namespace virlo
