// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolbarIcons.h"

#include "CommandTable.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace virlo {

namespace {

// Shared palette for the icons; the drawing helpers reset pen and brush themselves, so each one
// uses these colours as given.
const QColor kInk(0, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kRed(200, 0, 0);
const QColor kBox(230, 120, 0);

// Draws a shaft from `from` to `to` and a filled triangular head at `to`, in icon pixel units; on
// return the pen is off and the brush is `color`, so a caller that draws more must set its pen
// again.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Unit direction of the shaft; `n` is its perpendicular. The head's tip lies 1.5 past `to` and
    // its base corners 3 back and 3 to each side, so from (14,8) to (4,8) the tip is at (2.5,8)
    // and the corners at (7,5) and (7,11).
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPolygonF head {to + d * 1.5, to - d * 3 + n * 3, to - d * 3 - n * 3};
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

// A white sheet with ruled lines every 2.5 pixels from 3 below its top, each inset 2 from the
// sides; it is used for the list, copy and move pictures.
void Page(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// A small orange box with a short horizontal handle through its centre.
void Drawer(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBox);
    p.drawRect(r);
    p.drawLine(QPointF(r.center().x() - 2, r.center().y()), QPointF(r.center().x() + 2, r.center().y()));
}

// A blue three-quarter circle ending in an arrow at its bottom point (8,13). The arrow points the
// way the arc turns: left for `clockwise`, right otherwise.
void Curve(QPainter& p, bool clockwise)
{
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. Clockwise starts
    // at 9 o'clock and sweeps −270°; the other starts at 3 o'clock and sweeps +270°. Both end at 6
    // o'clock.
    p.drawArc(QRectF(3, 3, 10, 10), clockwise ? 180 * 16 : 0, clockwise ? -270 * 16 : 270 * 16);
    Arrow(p, clockwise ? QPointF(8, 13) : QPointF(8, 13), clockwise ? QPointF(5, 13) : QPointF(11, 13), kBlue);
}

// Paints the picture for `id` onto a 16×16 canvas. An id with no case paints nothing, which leaves
// a transparent icon.
void Draw(QPainter& p, int id)
{
    using namespace Cmd;
    switch (id) {
    case SelectDrive:
        // The .5 offsets put a 1-pixel pen on pixel centres, so antialiased outlines stay sharp.
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(QRectF(1.5, 5.5, 13, 6));
        p.setBrush(Qt::green);
        p.drawRect(QRectF(11.5, 8.5, 2, 1));
        break;
    case ConnectNetworkDrive:
    case DisconnectNetworkDrive:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(QRectF(0.5, 9.5, 6, 5));
        p.drawRect(QRectF(9.5, 1.5, 6, 5));
        // The two commands share the two boxes and differ only in the link: a blue line joins
        // them, while the red one stops short and is followed by a second piece, which leaves a
        // gap.
        p.setPen(QPen(id == ConnectNetworkDrive ? kBlue : kRed, 2));
        p.drawLine(QPointF(4, 9), QPointF(id == ConnectNetworkDrive ? 12 : 7, id == ConnectNetworkDrive ? 7 : 8));
        if (id == DisconnectNetworkDrive)
            p.drawLine(QPointF(9, 7.5), QPointF(12, 7));
        break;
    case LaunchApplication:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 200, 255));
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.fillRect(QRectF(2, 4, 12, 2), kBlue);
        Arrow(p, QPointF(5, 12), QPointF(11, 8), kRed);
        break;
    case Home: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(240, 220, 160));
        p.drawRect(QRectF(3.5, 8.5, 9, 6));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF {{1, 9}, {8, 2}, {15, 9}});
        break;
    }
    case Back: Arrow(p, QPointF(14, 8), QPointF(4, 8), kBlue); break;
    case In: Arrow(p, QPointF(8, 14), QPointF(8, 4), kBlue); break;
    case Out: Arrow(p, QPointF(8, 2), QPointF(8, 12), kBlue); break;
    case VertScrollAsDepth:
        Arrow(p, QPointF(5, 9), QPointF(5, 2), kInk);
        Arrow(p, QPointF(5, 7), QPointF(5, 14), kInk);
        Arrow(p, QPointF(9, 12), QPointF(13, 5), kBlue);
        break;
    case RotateLeft: Curve(p, false); break;
    case RotateRight: Curve(p, true); break;
    case TopOfDirectory:
    case BottomOfDirectory: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kRed);
        p.drawRect(QRectF(9.5, 1.5, 5, 13));
        const bool top = id == TopOfDirectory;
        Arrow(p, QPointF(4, top ? 12 : 4), QPointF(4, top ? 3 : 13), kBlue);
        break;
    }
    case FindFile:
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case FileFilter:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(120, 160, 255));
        p.drawPolygon(QPolygonF {{1, 2}, {15, 2}, {9.5, 8}, {9.5, 14}, {6.5, 12}, {6.5, 8}});
        break;
    case SelectedList:
        Page(p, QRectF(2.5, 1.5, 11, 13));
        p.fillRect(QRectF(4, 6, 8, 2), QColor(0, 255, 255));
        break;
    case Copy:
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case Move:
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Arrow(p, QPointF(7, 12), QPointF(14, 12), kBlue);
        break;
    case Delete:
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case ClearFileDetails:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(2.5, 3.5, 8, 11));
        Drawer(p, QRectF(10.5, 10.5, 5, 3));
        p.setPen(QPen(kRed, 2));
        p.drawLine(QPointF(10, 9), QPointF(15, 15));
        break;
    case HelpContents: {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(kBlue);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default: break;
    }
}

} // namespace

QIcon ToolbarIcon(int commandId)
{
    // The pixmap is cleared to transparent, so only the painted strokes show on the toolbar.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, commandId);
    // Painting ends before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // One 16-unit drawing is scaled to each size, so all four pixmaps show the same picture
        // and QIcon can pick the closest size.
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 128, 128));
        p.drawPolygon(QPolygonF {{0, 12}, {16, 12}, {12, 16}, {0, 16}});
        p.setBrush(QColor(0, 0, 255));
        p.drawRect(QRectF(3, 4, 5, 9));
        p.setBrush(QColor(255, 0, 0));
        p.drawRect(QRectF(10, 2, 4, 9));
        p.setPen(QPen(QColor(0, 255, 255), 0.8));
        p.drawLine(QPointF(4.5, 11), QPointF(4.5, 6));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace virlo
