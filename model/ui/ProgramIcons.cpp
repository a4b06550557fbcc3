// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIcons.h"

#include <QPainter>
#include <QPolygon>

namespace virlo {

namespace {

// The outline colour of all three icons, also used to fill the drive's slot.
const QColor kOutline(40, 40, 40);

} // namespace

QPixmap ProgramIcons::Paint(const std::function<void(QPainter&)>& draw)
{
    // The pixmap is filled transparent first because a new QPixmap's contents are undefined, and
    // the icons leave parts unpainted.
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return pixmap;
}

QPixmap ProgramIcons::File()
{
    return Paint([](QPainter& p) {
        // A sheet with its top right corner folded down.
        const QPolygon sheet({{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}});
        p.setPen(kOutline);
        p.setBrush(Qt::white);
        p.drawPolygon(sheet);
        p.setBrush(QColor(200, 200, 200));
        // A grey triangle over the sheet's cut corner, from (10,0) down to (13,3), draws the fold.
        p.drawPolygon(QPolygon({{10, 0}, {10, 3}, {13, 3}}));
        p.setPen(QColor(120, 140, 200));
        // Four ruled lines at y 6, 8, 10 and 12. The last one ends at x 8 instead of 11, like a
        // short closing line.
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(4, y, y == 12 ? 8 : 11, y);
    });
}

QPixmap ProgramIcons::Folder()
{
    return Paint([](QPainter& p) {
        p.setPen(kOutline);
        p.setBrush(QColor(214, 166, 40));
        p.drawPolygon(QPolygon({{0, 3}, {5, 3}, {7, 5}, {15, 5}, {15, 14}, {0, 14}})); // back with tab
        p.setBrush(QColor(250, 210, 80));
        // The flap is drawn after the back so that it covers the back's lower part. Its left edge
        // slants from (0,14) to (2,7).
        p.drawPolygon(QPolygon({{0, 14}, {2, 7}, {15, 7}, {15, 14}})); // front flap
    });
}

QPixmap ProgramIcons::Drive()
{
    return Paint([](QPainter& p) {
        p.setPen(kOutline);
        p.setBrush(QColor(190, 190, 196));
        p.drawPolygon(QPolygon({{3, 4}, {13, 4}, {15, 8}, {1, 8}})); // top face
        p.setBrush(QColor(150, 150, 158));
        p.drawRect(1, 8, 14, 5); // front face
        // With no pen the light and the slot fill exactly their rectangles, 2x2 and 5x1 pixels,
        // with no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 200, 60));
        p.drawRect(11, 10, 2, 2); // activity light
        p.setBrush(kOutline);
        p.drawRect(3, 10, 5, 1); // slot
    });
}

} // namespace virlo
