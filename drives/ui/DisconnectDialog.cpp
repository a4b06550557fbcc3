// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisconnectDialog.h"

#include "DriveIcons.h"
#include "DriveListEntry.h"
#include "NetworkTexts.h"
#include "Prompter.h"
#include "SelectionListDelegate.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace virlo {

// live_ is a snapshot taken at construction. List rows are built from it in the same order, and
// nothing refills either, so a row number indexes live_ directly.
DisconnectDialog::DisconnectDialog(NetworkConnections& connections, Prompter& prompter, QWidget* parent)
    : QDialog(parent), connections_(connections), prompter_(prompter), live_(connections.Live())
{
    setWindowTitle(QStringLiteral("Disconnect Network Drive"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("connections"));
    list_->setItemDelegate(new SelectionListDelegate(SelectionListDelegate::Marking::OutlineChosenItem, list_));
    list_->setMinimumSize(380, 160);
    for (const NetworkConnections::Connection& c : live_) {
        const std::string text = std::string(1, c.letter) + ":  " + c.mount.name + "  (" + c.uri + ")";
        // decodeName turns the local 8-bit bytes into a QString.
        auto* item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(text)), list_);
        item->setData(Qt::DecorationRole, DriveIcons::For(kDriveRemote));
    }
    // The first row starts as current, so "OK" without a click disconnects it.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    layout->addWidget(buttons);
    // currentRow() is -1 when no row is current. Disconnect then just closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Disconnect(list_->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Disconnect(list_->row(item)); });
}

void DisconnectDialog::Disconnect(int row)
{
    if (row < 0 || row >= static_cast<int>(live_.size())) {
        accept(); // nothing chosen, nothing to end
        return;
    }
    // The wait cursor covers the unmount call. It is restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string failure = connections_.Disconnect(live_[row].letter);
    QApplication::restoreOverrideCursor();
    // On failure the dialog stays open and the letter stays remembered, because
    // NetworkConnections::Disconnect only blanks the entry on success.
    if (!failure.empty()) {
        prompter_.Message(failure, NetTexts::Caption, Prompter::Buttons::Ok, Prompter::Icon::Stop);
        return;
    }
    accept();
}

} // namespace virlo
