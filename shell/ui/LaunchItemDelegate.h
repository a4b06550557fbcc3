// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace virlo {

// Draws one item of the launch list: the current item filled cyan (red 0, green 255, blue 255)
// with a dark outline, the program's 16 x 16 icon at (left + 3, top), and the program's file name at
// (left + the width of a large icon + 8, top + 2). Items are as tall as a menu bar.
class LaunchItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kIconSize = 16;
    static constexpr int kIconLeft = 3;
    static constexpr int kLargeIconWidth = 32;
    static constexpr int kTextGap = 8;
    static constexpr int kTextTop = 2;
    // The data roles of an item: the program's path (bytes) and its icon (a QPixmap).
    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kIconRole = Qt::UserRole + 1;

    LaunchItemDelegate(int itemHeight, QObject* parent = nullptr);

    static QColor HighlightColor() { return QColor(0, 255, 255); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int itemHeight_;
};

} // namespace virlo
