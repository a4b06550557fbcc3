// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrawerCursors.h"

#include <QBitmap>
#include <QPainter>

namespace virlo {

namespace {

// A drawer seen from the front: its outline and a handle, with the arrow tip at the hot spot.
void DrawDrawer(QPainter& p, int x, int y)
{
    p.drawRect(x, y, 18, 9);
    p.drawLine(x + 6, y + 4, x + 12, y + 4);
}

QCursor MakeCursor(bool two)
{
    QBitmap image(32, 32), mask(32, 32);
    image.fill(Qt::color0);
    mask.fill(Qt::color0);
    for (QBitmap* target : {&image, &mask}) {
        QPainter p(target);
        p.setPen(QPen(Qt::color1, target == &mask ? 3 : 1));
        // The arrow from the hot spot (4, 4) down to the drawers.
        p.drawLine(4, 4, 4, 12);
        p.drawLine(4, 4, 12, 4);
        p.drawLine(4, 4, 11, 11);
        DrawDrawer(p, 10, 13);
        if (two)
            DrawDrawer(p, 10, 22);
    }
    return QCursor(image, mask, 4, 4);
}

} // namespace

QCursor OneDrawerCursor()
{
    static const QCursor cursor = MakeCursor(false);
    return cursor;
}

QCursor TwoDrawersCursor()
{
    static const QCursor cursor = MakeCursor(true);
    return cursor;
}

} // namespace virlo
