// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchListBox.h"

#include "FileIcon.h"
#include "LaunchItemDelegate.h"
#include "LaunchList.h"
#include "ProgramIcons.h"

#include <QFile>
#include <QMenuBar>

namespace virlo {

namespace {

// Falls back twice: first the launcher's icon for the file, then the theme's generic program icon,
// then the built-in file pixmap. A found icon is rendered at 16 x 16 to match the delegate's icon
// square.
QPixmap ProgramIcon(const Launcher& launcher, const std::string& path)
{
    QIcon icon = FileIcon(launcher, path);
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return icon.isNull() ? ProgramIcons::File()
                         : icon.pixmap(LaunchItemDelegate::kIconSize, LaunchItemDelegate::kIconSize);
}

} // namespace

LaunchListBox::LaunchListBox(const LaunchList& list, const Launcher& launcher, QWidget* parent)
    : QListWidget(parent), list_(list), launcher_(launcher)
{
    // The delegate is parented to the list, so it is deleted with it.
    setItemDelegate(new LaunchItemDelegate(MenuBarHeight(), this));
    // With uniform sizes the view measures one item and uses that size for all of them.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // row() is the item's position, which matches the program's index in the LaunchList because
    // Reload adds the items in that order.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { emit ItemLaunched(row(item)); });
    Reload();
}

// Measures a temporary menu bar that holds one menu, so the height includes a menu title's text.
int LaunchListBox::MenuBarHeight()
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    return bar.sizeHint().height();
}

void LaunchListBox::Reload()
{
    // clear deletes the old items before the programs are added again in LaunchList order.
    clear();
    for (const std::string& path : list_.Programs()) {
        auto* item = new QListWidgetItem(this);
        const QByteArray bytes = QByteArray::fromStdString(path);
        item->setData(LaunchItemDelegate::kPathRole, bytes);
        item->setData(LaunchItemDelegate::kIconRole, ProgramIcon(launcher_, path));
        item->setToolTip(QFile::decodeName(bytes));
    }
    // Row -1 leaves no item current, so the next arrow key starts before the first program.
    setCurrentRow(-1);
    viewport()->update();
}

void LaunchListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Qt makes the first item current, unselected, when the list gets the focus: the arrow keys
    // would then start from it, and Down would pass over the first program.
    if (selectedItems().isEmpty())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int LaunchListBox::CurrentItem() const
{
    // The selection decides, not the current index: after Reload or focusInEvent there can be no
    // current item, and single selection allows at most one selected item.
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.front());
}

} // namespace virlo
