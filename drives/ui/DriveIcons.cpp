// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveIcons.h"

#include "DriveListEntry.h"
#include "ProgramIcons.h"

#include <QPainter>
#include <QPolygon>

namespace virlo {

namespace {

// Dark outline colour shared by the disc, the memory chip board and the USB stick.
const QColor kOutline(40, 40, 40);

// Paints the CD-ROM picture in three layers: a pale disc, a light blue wedge over it, and a white
// hub outlined on top.
QPixmap Disc()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true); // a circle needs it at this size
        p.setPen(kOutline);
        p.setBrush(QColor(205, 215, 230));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 200, 255));
        // Qt takes pie angles in sixteenths of a degree, so this wedge starts at 30 degrees and
        // sweeps 60 degrees counter-clockwise.
        p.drawPie(QRectF(2, 2, 12, 12), 30 * 16, 60 * 16); // a glint of the data side
        p.setPen(kOutline);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    });
}

QPixmap NetworkDisk()
{
    return ProgramIcons::Paint([](QPainter& p) {
        // The stock drive picture is drawn 3 pixels higher than usual, which frees the bottom rows
        // for the cable and the network line.
        p.drawPixmap(0, -3, ProgramIcons::Drive());
        p.setPen(QPen(QColor(0, 90, 200), 1));
        p.drawLine(8, 10, 8, 13); // the cable down from the disk
        p.drawLine(1, 14, 14, 14); // and the network it hangs on
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        // A filled 5x3 block over the middle of the network line stands for the plug where the
        // cable meets it.
        p.drawRect(6, 13, 5, 3);
    });
}

QPixmap MemoryChip()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setPen(QColor(150, 150, 150));
        // x takes the values 3, 6, 9 and 12, so the chip gets four pins along its top edge and
        // four along its bottom edge.
        for (int x = 3; x <= 12; x += 3) {
            p.drawLine(x, 1, x, 3);   // pins above
            p.drawLine(x, 12, x, 14); // and below
        }
        p.setPen(kOutline);
        p.setBrush(QColor(30, 110, 60));
        p.drawRect(1, 3, 13, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(4, 5, 7, 5); // the chip on the board
    });
}

QPixmap UsbStick()
{
    return ProgramIcons::Paint([](QPainter& p) {
        p.setPen(kOutline);
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(10, 5, 5, 6); // metal plug
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(12, 6, 1, 1);
        p.drawRect(12, 9, 1, 1);
        p.setBrush(QColor(200, 40, 40));
        p.drawRoundedRect(1, 4, 9, 8, 2, 2); // body
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 120));
        p.drawRect(3, 7, 2, 2); // activity light
    });
}

} // namespace

// Unknown drive types fall through to the USB stick, the same picture a removable drive gets, so
// no value is left without an icon.
QPixmap DriveIcons::For(int driveType)
{
    switch (driveType) {
    case kDriveFixed: return ProgramIcons::Drive();
    case kDriveCdRom: return Disc();
    case kDriveRemote: return NetworkDisk();
    case kDriveRamDisk: return MemoryChip();
    default: return UsbStick();
    }
}

} // namespace virlo
