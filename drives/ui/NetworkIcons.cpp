// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkIcons.h"

#include "NetworkProvider.h"
#include "ProgramIcons.h"

#include <QPainter>

namespace virlo {

namespace {

// Dark outline shared by the globe, the computers and the server tower.
const QColor kOutline(40, 40, 40);
// Blue cable colour, used for the workgroup wiring and the share's network line.
const QColor kCable(0, 90, 200);

// Paints the generic network picture: an antialiased blue globe, two thick green arcs for land,
// then a half-transparent white meridian and equator over the top.
QPixmap Globe()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(kOutline);
        p.setBrush(QColor(90, 160, 230));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(QColor(40, 150, 60), 2));
        // Arc angles are in sixteenths of a degree, as for drawPie.
        p.drawArc(QRectF(3, 3, 6, 7), 30 * 16, 200 * 16); // land
        p.drawArc(QRectF(8, 7, 5, 6), 200 * 16, 160 * 16);
        // An alpha of 160 lets the land and sea show through the grid lines.
        p.setPen(QPen(QColor(255, 255, 255, 160), 1));
        p.drawEllipse(QRectF(4.5, 0.5, 7, 15)); // a meridian
        p.drawLine(QPointF(1, 8), QPointF(15, 8)); // the equator
    });
}

// Draws one small computer with its top-left corner at (x, y): a framed blue screen with a grey
// base just below it.
void Computer(QPainter& p, int x, int y)
{
    p.setPen(kOutline);
    p.setBrush(QColor(220, 220, 225));
    p.drawRect(x, y, 6, 4); // screen frame
    p.setBrush(QColor(60, 120, 200));
    p.drawRect(x + 1, y + 1, 4, 2);
    p.setBrush(QColor(180, 180, 185));
    p.drawRect(x + 1, y + 5, 4, 1); // base
}

// The cables are drawn before the three computers, so the machines cover the cable ends. The
// computers sit top-left, top-right and bottom-centre.
QPixmap Workgroup()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setPen(kCable);
        p.drawLine(3, 7, 3, 12);
        p.drawLine(12, 7, 12, 12);
        p.drawLine(3, 12, 12, 12);
        p.drawLine(8, 12, 8, 9);
        Computer(p, 0, 0);
        Computer(p, 9, 0);
        Computer(p, 5, 9);
    });
}

QPixmap ServerTower()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setPen(kOutline);
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(4, 0, 8, 15);
        p.setBrush(QColor(150, 150, 158));
        // y takes the values 2, 5 and 8, giving three drive bays stacked down the tower.
        for (int y = 2; y <= 8; y += 3)
            p.drawRect(5, y, 6, 2); // drive bays
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 200, 60));
        p.drawRect(10, 12, 1, 1); // power light
    });
}

QPixmap SharedFolder()
{
    return ProgramIcons::Paint([](QPainter& p) {
        // The stock folder is drawn 2 pixels higher, which leaves rows 12 to 15 for the drop cable
        // and the network line.
        p.drawPixmap(0, -2, ProgramIcons::Folder());
        p.setPen(kCable);
        p.drawLine(8, 12, 8, 14);
        p.drawLine(1, 15, 14, 15);
    });
}

} // namespace

// Any display type without its own case, including generic, gets the globe.
QPixmap NetworkIcons::For(int displayType)
{
    switch (displayType) {
    case NetDisplay::Domain: return Workgroup();
    case NetDisplay::Server: return ServerTower();
    case NetDisplay::Share: return SharedFolder();
    default: return Globe();
    }
}

} // namespace virlo
