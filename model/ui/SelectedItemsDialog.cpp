// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectedItemsDialog.h"

#include "DetailLine.h"
#include "DriveTree.h"
#include "ProgramIcons.h"
#include "SelectionListDelegate.h"

#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace virlo {

namespace {

// Each index is a radio button's id in sortOrders_ and the value passed to form_.SetSortOrder.
const char* const kSortTexts[] = {"Name", ".Extension", "Date", "Size"};

// Names are kept as file-name bytes, and decodeName turns them into the text shown.
QString Shown(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QListWidget* MakeList(QWidget* parent, SelectionListDelegate::Marking marking, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setItemDelegate(new SelectionListDelegate(marking, list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setMinimumSize(340, 280);
    return list;
}

QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    layout->addWidget(button);
    return button;
}

} // namespace

SelectedItemsDialog::SelectedItemsDialog(Settings& settings, Profile& profile, SelectionSet& selection,
                                         DriveTree& tree, HelpOpener openHelp, FileIconProvider fileIcon,
                                         QWidget* parent)
    : QDialog(parent)
    , form_(settings, profile, selection, tree)
    , tree_(tree)
    , openHelp_(std::move(openHelp))
    , fileIcon_(std::move(fileIcon))
{
    setWindowTitle(QStringLiteral("Currently Selected Files/Directories"));
    BuildControls();
    // An order outside 0..3 checks no radio. setChecked does not emit idClicked, so opening the
    // dialog writes no order.
    if (QAbstractButton* radio = sortOrders_->button(form_.SortOrder()))
        radio->setChecked(true);
    FillAllFiles();
    FillSelectedItems();
}

void SelectedItemsDialog::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("All Files In This Directory"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selected Files/Directories"), this), 0, 1);
    allFilesList_ = MakeList(this, SelectionListDelegate::Marking::FillMarkedEntries, "allFiles");
    // The list's own selection is off. A click goes to ClickAllFiles, which changes the form's
    // selection instead.
    allFilesList_->setSelectionMode(QAbstractItemView::NoSelection);
    selectedList_ = MakeList(this, SelectionListDelegate::Marking::OutlineChosenItem, "selectedItems");
    selectedList_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(allFilesList_, 1, 0);
    grid->addWidget(selectedList_, 1, 1);
    connect(allFilesList_, &QListWidget::clicked, this, &SelectedItemsDialog::ClickAllFiles);
    // With WidgetShortcut, Delete acts only while the selected list has focus, and does what the
    // Deselect button does.
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), selectedList_, nullptr, nullptr,
                                    Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &SelectedItemsDialog::Deselect);

    auto* sortRow = new QHBoxLayout;
    sortOrders_ = new QButtonGroup(this);
    for (int order = 0; order < int(std::size(kSortTexts)); ++order) {
        auto* radio = new QRadioButton(QString::fromLatin1(kSortTexts[order]), this);
        sortOrders_->addButton(radio, order);
        sortRow->addWidget(radio);
    }
    sortRow->addStretch();
    grid->addLayout(sortRow, 2, 0);
    connect(sortOrders_, &QButtonGroup::idClicked, this, [this](int order) {
        // After the order changes, the list is rebuilt from form_.AllFiles() so its rows come out
        // in the new order.
        form_.SetSortOrder(order);
        FillAllFiles();
    });

    auto* buttonRow = new QHBoxLayout;
    connect(AddButton(this, buttonRow, "Deselect"), &QPushButton::clicked, this, &SelectedItemsDialog::Deselect);
    connect(AddButton(this, buttonRow, "Clear All"), &QPushButton::clicked, this, &SelectedItemsDialog::ClearAll);
    connect(AddButton(this, buttonRow, "Select All"), &QPushButton::clicked, this, &SelectedItemsDialog::SelectAll);
    grid->addLayout(buttonRow, 2, 1);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    connect(AddButton(this, closeRow, "Help"), &QPushButton::clicked, this, [this] {
        // With no opener given, the Help button does nothing.
        if (openHelp_)
            openHelp_(kHelpContext);
    });
    QPushButton* ok = AddButton(this, closeRow, "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addLayout(closeRow, 3, 0, 1, 2);
}

QPixmap SelectedItemsDialog::FileIcon(const std::string& path) const
{
    // The program's file icon is used when no provider is set or the provider returns a null
    // pixmap.
    QPixmap icon = fileIcon_ ? fileIcon_(path) : QPixmap();
    return icon.isNull() ? ProgramIcons::File() : icon;
}

void SelectedItemsDialog::FillAllFiles()
{
    // allFiles_ keeps the entries in row order and is handed to form_.Click, so the form sees the
    // rows as they are listed.
    allFiles_ = form_.AllFiles();
    allFilesList_->clear();
    for (FileEntry* entry : allFiles_) {
        auto* item = new QListWidgetItem(Shown(std::string(entry->Name()) + ListDetailLine(*entry)), allFilesList_);
        item->setData(Qt::DecorationRole,
                      entry->HasDirectoryBit() ? ProgramIcons::Folder() : FileIcon(tree_.PathOf(entry)));
        // The entry's address is stored as an integer under kEntryRole. EntryOf reads it back when
        // a row is clicked.
        item->setData(SelectionListDelegate::kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    }
}

void SelectedItemsDialog::FillSelectedItems()
{
    selectedList_->clear();
    for (const SelectedItemsForm::Item& shown : form_.SelectedItems()) {
        auto* item = new QListWidgetItem(Shown(shown.text), selectedList_);
        switch (shown.kind) {
        case SelectedItemsForm::Item::Kind::Drive: item->setData(Qt::DecorationRole, ProgramIcons::Drive()); break;
        case SelectedItemsForm::Item::Kind::Folder: item->setData(Qt::DecorationRole, ProgramIcons::Folder()); break;
        // For files, the item's own text is passed to the icon provider as the path.
        case SelectedItemsForm::Item::Kind::File: item->setData(Qt::DecorationRole, FileIcon(shown.text)); break;
        }
    }
}

void SelectedItemsDialog::ClickAllFiles(const QModelIndex& index)
{
    FileEntry* entry = SelectionListDelegate::EntryOf(index);
    // A click that EntryOf maps to no entry is ignored.
    if (!entry)
        return;
    // The Shift state is read at click time, because the clicked signal carries no modifiers.
    const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    form_.Click(*entry, shift, allFiles_);
    FillSelectedItems();
    // The rows themselves are unchanged, so repainting the viewport is enough to show the new
    // marks.
    allFilesList_->viewport()->update();
}

void SelectedItemsDialog::Deselect()
{
    // When no row of the selected list is selected, -1 is passed.
    form_.Deselect(selectedList_->currentItem() && selectedList_->currentItem()->isSelected()
                       ? selectedList_->currentRow()
                       : -1);
    FillSelectedItems();
    allFilesList_->viewport()->update();
}

void SelectedItemsDialog::ClearAll()
{
    form_.ClearAll();
    // The right-hand list is rebuilt from the form after every change, while the left one is only
    // repainted.
    FillSelectedItems();
    allFilesList_->viewport()->update();
}

void SelectedItemsDialog::SelectAll()
{
    form_.SelectAll();
    FillSelectedItems();
    allFilesList_->viewport()->update();
}

} // namespace virlo
