// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace virlo {

class FileEntry;

// Draws one line of the program's owner-drawn lists (the selected-items dialog's, the drive list,
// the network list): the item's 16x16 icon (DecorationRole) 3 pixels from the left and its text
// (DisplayRole) at the large-icon width + 8 pixels, 2 pixels below the top; both moved right by the
// item's indent (kIndentRole, pixels; none when unset). The list of all files fills the lines of marked entries cyan; the list of selected
// items outlines its chosen line in blue. Neither draws the style's own selection highlight.
class SelectionListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Marking { FillMarkedEntries, OutlineChosenItem };
    // The FileEntry* of a line of the list of all files, as a quintptr.
    static constexpr int kEntryRole = Qt::UserRole;
    static constexpr int kIndentRole = Qt::UserRole + 1;

    static const QColor kMarkedFill;
    static const QColor kChosenOutline;

    SelectionListDelegate(Marking marking, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static FileEntry* EntryOf(const QModelIndex& index);

private:
    static int TextLeft(const QStyleOptionViewItem& option);

    Marking marking_;
};

} // namespace virlo
