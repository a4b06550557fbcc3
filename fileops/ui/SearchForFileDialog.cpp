// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchForFileDialog.h"

#include "RawNameEdit.h"
#include "SearchResultsModel.h"
#include "SearchTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace virlo {

namespace {

QString Decoded(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

SearchForFileDialog::SearchForFileDialog(const std::string& startDirectory, bool showHidden, bool showSystem,
                                         QWidget* parent)
    : QDialog(parent), form_(startDirectory, showHidden, showSystem), model_(new SearchResultsModel(form_, this)),
      pattern_(new QLineEdit(this)), directory_(new RawNameEdit(this)),
      subdirectories_(new QCheckBox(texts::kSearchSubdirectoriesBox, this)), limit_(new QLineEdit(this)),
      search_(new QPushButton(texts::kSearchButton, this)), done_(new QPushButton(texts::kDoneButton, this)),
      list_(new QListView(this)), searching_(new QLabel(this)), count_(new QLabel(this)), poll_(new QTimer(this))
{
    setWindowTitle(texts::kSearchTitle);
    // The form calls these around every change of its result list, so the model and view are told
    // before and after it changes.
    form_.beforeListChange = [this] { model_->BeforeChange(); };
    form_.afterListChange = [this] { model_->AfterChange(); };

    pattern_->setText(Decoded(form_.pattern));
    // SetBytes keeps the starting directory's raw bytes for StartSearch to read back.
    directory_->SetBytes(form_.startDirectory);
    directory_->setMinimumWidth(360);
    subdirectories_->setChecked(form_.searchSubdirectories);
    limit_->setText(Decoded(form_.limitText));
    limit_->setMaximumWidth(60);
    search_->setDefault(true);
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    // The list is read-only with single selection, so at most one match is chosen.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(180);
    // Long paths are cut to fit rather than widening the dialog.
    searching_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The timer runs only while a search runs, from StartSearch until PollSearch sees it end.
    poll_->setInterval(kPollInterval);

    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(texts::kStopAfterLabel, this));
    limitRow->addWidget(limit_);
    limitRow->addWidget(new QLabel(texts::kMatchesLabel, this));
    limitRow->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(texts::kFindFilesMatchingLabel, this), 0, 0);
    grid->addWidget(pattern_, 1, 0);
    grid->addWidget(search_, 1, 1);
    grid->addWidget(new QLabel(texts::kStartingDirectoryLabel, this), 2, 0);
    grid->addWidget(directory_, 3, 0);
    grid->addWidget(done_, 3, 1);
    grid->addWidget(subdirectories_, 4, 0);
    grid->addLayout(limitRow, 5, 0);
    grid->addWidget(list_, 6, 0, 1, 2);
    grid->addWidget(searching_, 7, 0, 1, 2);
    grid->addWidget(count_, 8, 0, 1, 2);

    connect(search_, &QPushButton::clicked, this, &SearchForFileDialog::StartSearch);
    connect(done_, &QPushButton::clicked, this, &SearchForFileDialog::reject);
    connect(poll_, &QTimer::timeout, this, &SearchForFileDialog::PollSearch);
    // Each change of the selection updates the row the form holds as chosen.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SearchForFileDialog::SelectionChanged);
    // Double-clicking a match chooses it and closes as Accepted; done then stops the search.
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        form_.SelectRow(index.row());
        accept();
    });
    pattern_->setFocus();
    pattern_->selectAll();
}

void SearchForFileDialog::StartSearch()
{
    // All fields are written back as bytes before Search, with the directory taken through Bytes
    // so that undecodable names survive.
    form_.pattern = QFile::encodeName(pattern_->text()).toStdString();
    form_.startDirectory = directory_->Bytes();
    form_.searchSubdirectories = subdirectories_->isChecked();
    form_.limitText = QFile::encodeName(limit_->text()).toStdString();
    form_.Search();
    // Results arrive through PollSearch on each tick of the timer.
    poll_->start();
    ShowProgress();
}

void SearchForFileDialog::PollSearch()
{
    // The scroll position and the chosen match are saved first, because Poll may rebuild the list.
    const int scrolled = list_->verticalScrollBar()->value();
    const std::string chosen = form_.result;
    if (form_.Poll()) {
        // The list was rebuilt: the chosen match and the scroll position stay as they were.
        form_.result = chosen;
        // Selects the saved match in the rebuilt list; a row of -1 (no match chosen) selects
        // nothing.
        SelectRow(form_.SelectedRow());
        list_->verticalScrollBar()->setValue(scrolled);
    }
    // Once the search has ended the timer stops, and ShowProgress still shows the final count.
    if (!form_.IsSearching())
        poll_->stop();
    ShowProgress();
}

void SearchForFileDialog::ShowProgress()
{
    const std::string directory = form_.SearchedDirectory();
    // With no directory being searched, the label is blank rather than showing a bare prefix.
    const QString text = directory.empty() ? QString() : texts::kSearchingPrefix + Decoded(directory);
    searching_->setText(searching_->fontMetrics().elidedText(text, Qt::ElideMiddle, searching_->width()));
    // The tooltip carries the full text that the label may have elided.
    searching_->setToolTip(text);
    count_->setText(texts::kMatchesFoundPrefix + QString::number(form_.Results().size()));
}

void SearchForFileDialog::SelectionChanged()
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // An empty selection is passed to the form as row -1.
    form_.SelectRow(rows.isEmpty() ? -1 : rows.first().row());
}

void SearchForFileDialog::SelectRow(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = model_->index(row);
    // This selection change fires SelectionChanged, which passes the same row to the form again.
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void SearchForFileDialog::done(int result)
{
    // Every way of closing, whether accept, reject or Done, passes through here, so the timer and
    // the search are stopped before the dialog ends.
    poll_->stop();
    form_.Stop();
    QDialog::done(result);
}

} // namespace virlo
