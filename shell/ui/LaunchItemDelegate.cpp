// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchItemDelegate.h"

#include "PathFunctions.h"

#include <QFile>
#include <QPainter>

namespace virlo {

// The height is stored once and sizeHint returns it for every item, so each row has the same
// height whatever the font.
LaunchItemDelegate::LaunchItemDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight_(itemHeight)
{
}

void LaunchItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Every rectangle below is offset from the item's rectangle, so the drawing follows the list's
    // scrolling.
    const QRect item = option.rect;
    const bool current = option.state & QStyle::State_Selected;
    // save and restore bracket every pen and brush change, so the view's painter is handed back as
    // it came.
    painter->save();
    if (current) {
        painter->setPen(option.palette.color(QPalette::WindowText));
        painter->setBrush(HighlightColor());
        // The rectangle is shrunk by one pixel on the right and bottom so the outline stays inside
        // the item's rectangle.
        painter->drawRect(item.adjusted(0, 0, -1, -1));
    }
    const QPixmap icon = index.data(kIconRole).value<QPixmap>();
    painter->drawPixmap(QRect(item.left() + kIconLeft, item.top(), kIconSize, kIconSize), icon);
    // The path is kept as raw bytes, and only its file name part is decoded for display.
    const std::string path = index.data(kPathRole).toByteArray().toStdString();
    // Black on the cyan highlight, whatever the colour scheme; the list's own text colour elsewhere.
    painter->setPen(current ? QColor(Qt::black) : option.palette.color(QPalette::Text));
    // The text starts after a large icon's width plus the gap, not after the small icon that is
    // drawn: left + 32 + 8 = left + 40. It runs to the item's right edge.
    const QRect text(item.left() + kLargeIconWidth + kTextGap, item.top() + kTextTop,
                     item.width() - kLargeIconWidth - kTextGap, item.height() - kTextTop);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QFile::decodeName(QByteArray::fromStdString(FileNameOfPath(path))));
    painter->restore();
}

QSize LaunchItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString name = QFile::decodeName(index.data(kPathRole).toByteArray());
    // The width is the text's start (32 + 8 = 40) plus the advance of the decoded path; the height
    // is the fixed item height.
    return QSize(kLargeIconWidth + kTextGap + option.fontMetrics.horizontalAdvance(name), itemHeight_);
}

} // namespace virlo
