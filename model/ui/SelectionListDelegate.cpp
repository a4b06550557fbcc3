// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionListDelegate.h"

#include "FileEntry.h"
#include "ProgramIcons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace virlo {

// The pointer is stored as a quintptr in kEntryRole, so an index without that role reads as 0 and
// yields a null entry, which paint checks before using it.
const QColor SelectionListDelegate::kMarkedFill(0, 255, 255);
const QColor SelectionListDelegate::kChosenOutline(0, 0, 255);

namespace {

constexpr int kIconLeft = 3;
constexpr int kTextGap = 8;
constexpr int kTextTop = 2;

} // namespace

SelectionListDelegate::SelectionListDelegate(Marking marking, QObject* parent)
    : QStyledItemDelegate(parent), marking_(marking)
{
}

FileEntry* SelectionListDelegate::EntryOf(const QModelIndex& index)
{
    return reinterpret_cast<FileEntry*>(index.data(kEntryRole).value<quintptr>());
}

int SelectionListDelegate::TextLeft(const QStyleOptionViewItem& option)
{
    // Without a widget in the option, for example when painted outside a view, the application's
    // style gives the metric instead.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // Text starts after the large-icon metric rather than after the drawn icon, so every line's
    // text lines up; with a metric of 32 it starts 40 pixels right of the indent.
    return style->pixelMetric(QStyle::PM_LargeIconSize, nullptr, option.widget) + kTextGap;
}

void SelectionListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QRect r = option.rect;
    // Saved and restored so the font, pen and brush set below do not carry over to the next item
    // painted with the same painter.
    painter->save();
    const FileEntry* entry = EntryOf(index);
    // Only the fill mode ever uses the marked colour; a line with no entry is painted like an
    // unmarked one. Filling the whole rectangle also paints over any background the view drew.
    const bool marked = marking_ == Marking::FillMarkedEntries && entry && entry->selected;
    painter->fillRect(r, marked ? kMarkedFill : option.palette.base().color());

    const int indent = index.data(kIndentRole).toInt();
    const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
    // The icon is centred vertically: a 20-pixel row and a 16-pixel icon put it 2 pixels below the
    // top.
    painter->drawPixmap(r.left() + indent + kIconLeft, r.top() + (r.height() - ProgramIcons::kSize) / 2, icon);

    painter->setFont(option.font);
    painter->setPen(option.palette.text().color());
    // The width is not reduced by the left offset, so the rectangle runs past the row's right
    // edge; TextSingleLine keeps a long name on one line.
    const QRect textRect(r.left() + indent + TextLeft(option), r.top() + kTextTop, r.width(), r.height() - kTextTop);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());

    // The outline appears only in the outline mode and only on the line the view reports as
    // selected.
    if (marking_ == Marking::OutlineChosenItem && (option.state & QStyle::State_Selected)) {
        painter->setPen(kChosenOutline);
        painter->setBrush(Qt::NoBrush);
        // Shrunk by one pixel so the pen's right and bottom edges fall inside the row rather than
        // on the next one.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize SelectionListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics metrics(option.font);
    // Mirrors paint's text offset plus a trailing gap, so the list can scroll far enough to show
    // the whole name.
    const int width = index.data(kIndentRole).toInt() + TextLeft(option)
                      + metrics.horizontalAdvance(index.data().toString()) + kTextGap;
    // A 16-pixel icon and a font 15 pixels high give max(18, 19) = 19.
    const int height = std::max(ProgramIcons::kSize + 2, metrics.height() + 2 * kTextTop);
    return {width, height};
}

} // namespace virlo
