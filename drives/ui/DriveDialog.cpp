// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveDialog.h"

#include "DriveIcons.h"
#include "SelectionListDelegate.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace virlo {

namespace {

// The gap in pixels between the list and the dialog's left, top and right edges.
constexpr int kMargin = 5;

} // namespace

DriveDialog::DriveDialog(DriveList& drives, const std::string& shownRoot, QWidget* parent)
    : QDialog(parent), drives_(drives)
{
    setWindowTitle(QString());
    // There is no layout manager. resizeEvent places the list and the buttons whenever the size
    // changes.
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("drives"));
    list_->setItemDelegate(new SelectionListDelegate(SelectionListDelegate::Marking::OutlineChosenItem, list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] { Choose(list_->currentRow()); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Choose(list_->row(item)); });
    Fill(shownRoot);
    resize(420, 240);
}

void DriveDialog::Fill(const std::string& shownRoot)
{
    // The drive list is refilled each time a dialog is built. List rows follow Entries() one to
    // one, which Choose relies on.
    drives_.Fill();
    const std::vector<DriveListEntry>& entries = drives_.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(entries[i].label)), list_);
        item->setData(Qt::DecorationRole, DriveIcons::For(entries[i].driveType));
        // A line becomes current when its root equals shownRoot. When no root matches, no line is
        // current; when several match, the last one wins.
        if (entries[i].rootPath == shownRoot)
            list_->setCurrentItem(item);
    }
}

void DriveDialog::Choose(int row)
{
    const std::vector<DriveListEntry>& entries = drives_.Entries();
    // chosen_ points into the DriveList's own vector, so it stays valid only while that vector is
    // not refilled. A row out of range still accepts, with chosen_ null.
    chosen_ = row >= 0 && row < static_cast<int>(entries.size()) ? &entries[row] : nullptr;
    accept();
}

void DriveDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The list spans the client area 5 pixels inside its left, top and right edges, down to three
    // quarters of its height; the buttons sit in the quarter below.
    const int listBottom = height() * 3 / 4;
    list_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, listBottom - kMargin);
    const QSize buttons = buttons_->sizeHint();
    buttons_->setGeometry(width() - buttons.width() - kMargin, listBottom + (height() - listBottom - buttons.height()) / 2,
                          buttons.width(), buttons.height());
}

} // namespace virlo
