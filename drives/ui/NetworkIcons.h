// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace virlo {

// The network list's four 16x16 pictures, drawn by the program: a globe (generic), three joined
// computers (a domain or workgroup), a server tower (a server) and a folder on a cable (a share).
// Call only while a QGuiApplication exists.
class NetworkIcons {
public:
    static QPixmap For(int displayType);
};

} // namespace virlo
