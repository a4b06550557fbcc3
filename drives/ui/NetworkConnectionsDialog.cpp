// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkConnectionsDialog.h"

#include "NetworkIcons.h"
#include "PasswordDialog.h"
#include "SelectionListDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace virlo {

namespace {

// Builds the dialog's buttons with auto-default switched off.
QPushButton* Button(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setAutoDefault(false); // Enter in the address field adds the address, nothing else
    return button;
}

} // namespace

// Steps run in a fixed order. Controls come first because Refill uses list_. The change hook is
// set before Open so entries reported while the listing starts are shown. The letters are read
// after Open.
NetworkConnectionsDialog::NetworkConnectionsDialog(NetworkConnections& connections, NetworkProvider& provider,
                                                   Prompter& prompter, QWidget* parent)
    : QDialog(parent), form_(connections, provider, prompter)
{
    setWindowTitle(QStringLiteral("Network Connections"));
    BuildControls();
    // Every change in the enumeration rebuilds the whole list, including while listing is still
    // going on.
    form_.Enumeration().SetOnChange([this] { Refill(); });
    form_.Open();
    for (const std::string& letter : form_.FreeLetters())
        letters_->addItem(QString::fromStdString(letter));
    // The first free letter is chosen. With no free letters, index -1 leaves the box empty, and Ok
    // then passes an empty letter string.
    letters_->setCurrentIndex(letters_->count() > 0 ? 0 : -1);
    // This shows whatever Open has already listed, even if the change hook has not fired yet.
    Refill();
}

void NetworkConnectionsDialog::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // The list starts 10 pixels from the left and a menu bar's height from the top.
    layout->setContentsMargins(10, QMenuBar().sizeHint().height(), 10, 10);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("network"));
    // The delegate outlines the chosen item and indents each row by the value stored under
    // kIndentRole in Refill.
    list_->setItemDelegate(new SelectionListDelegate(SelectionListDelegate::Marking::OutlineChosenItem, list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setMinimumSize(420, 220);
    layout->addWidget(list_);
    // A double-click acts as "OK" on the clicked row, even if that row was not the current one.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Ok(list_->row(item)); });

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(QStringLiteral("Server address:"), this));
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("address"));
    address_->setPlaceholderText(QStringLiteral("smb://server"));
    addressRow->addWidget(address_, 1);
    QPushButton* add = Button("&Add", this);
    addressRow->addWidget(add);
    layout->addLayout(addressRow);
    // Enter in the field and the Add button both go through AddAddress. The buttons' auto-default
    // is off, so Enter does nothing else.
    connect(address_, &QLineEdit::returnPressed, this, &NetworkConnectionsDialog::AddAddress);
    connect(add, &QPushButton::clicked, this, &NetworkConnectionsDialog::AddAddress);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Assign Link To Drive Letter:"), this));
    letters_ = new QComboBox(this);
    letters_->setObjectName(QStringLiteral("letters"));
    bottom->addWidget(letters_);
    bottom->addStretch(1);
    QPushButton* ok = Button("OK", this);
    QPushButton* cancel = Button("Cancel", this);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(list_->currentRow()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The indent steps in halves of the style's large icon size. With a 32-pixel metric, a domain is
// indented 16, a server 32 and a share 48; any other type stays at 0.
int NetworkConnectionsDialog::IndentOf(unsigned displayType) const
{
    const int icon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    switch (displayType) {
    case NetDisplay::Domain: return icon / 2;
    case NetDisplay::Server: return icon;
    case NetDisplay::Share: return icon * 3 / 2;
    default: return 0;
    }
}

void NetworkConnectionsDialog::Refill()
{
    // The chosen line's name is read before the list is cleared. shown_ still holds the old
    // entries, so the current row indexes them correctly. With no current row the name is empty.
    const std::string chosen = list_->currentRow() >= 0 ? shown_[list_->currentRow()].remoteName : std::string();
    const std::vector<NetResourceEntry> entries = form_.Enumeration().Entries();
    // shown_ is a reversed copy of the entries, so the last entry enumerated comes first.
    shown_.assign(entries.rbegin(), entries.rend());
    list_->clear();
    for (const NetResourceEntry& entry : shown_) {
        // decodeName turns the name from the local 8-bit file-name encoding into a QString.
        auto* item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(entry.remoteName)), list_);
        item->setData(Qt::DecorationRole, NetworkIcons::For(static_cast<int>(entry.displayType)));
        item->setData(SelectionListDelegate::kIndentRole, IndentOf(entry.displayType));
        // The selection is restored by name. If several entries share that name, the last matching
        // row ends up current.
        if (entry.remoteName == chosen)
            list_->setCurrentItem(item);
    }
}

// A row outside shown_ (for example -1 when nothing is chosen) is passed on as a null entry, and
// form_.Ok decides what that means.
void NetworkConnectionsDialog::Ok(int row)
{
    const NetResourceEntry* chosen = row >= 0 && row < static_cast<int>(shown_.size()) ? &shown_[row] : nullptr;
    // While the server is asked, the dialog takes no second "OK".
    setEnabled(false);
    // The wait cursor is pushed here. The password callback pops it while PasswordDialog is open
    // and pushes it again afterwards, so the stack is back to one entry when form_.Ok returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool connected = form_.Ok(chosen, letters_->currentText().toStdString(), [this](const std::string& name) {
        QApplication::restoreOverrideCursor();
        std::optional<std::string> password = PasswordDialog::Ask(name, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return password;
    });
    // The cursor is popped and the dialog re-enabled whatever the outcome. Only a successful
    // connection closes the dialog; otherwise it stays open for another try.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (connected)
        accept();
}

// The field is cleared only when the form accepts the address, so a rejected address stays in
// place to be corrected.
void NetworkConnectionsDialog::AddAddress()
{
    if (form_.AddAddress(address_->text().toStdString()))
        address_->clear();
}

} // namespace virlo
