// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SearchForFileForm.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

namespace virlo {

class RawNameEdit;
class SearchResultsModel;

// "Search For File": pattern, start directory, "Search All Subdirectories" and the match limit;
// "Search" (the default button) lists the matches, sorted, as they are found, while the directory
// being searched and the count show below the list. Choosing a match makes it the result; a
// double-click on it also closes the dialog with OK. "Done", Escape or closing the window ends the
// dialog with Cancel. However it ends, a running search stops at once.
class SearchForFileDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollInterval = 50; // ms between looks at a running search

    SearchForFileDialog(const std::string& startDirectory, bool showHidden, bool showSystem,
                        QWidget* parent = nullptr);

    SearchForFileForm& Form() { return form_; }
    QLineEdit* PatternField() const { return pattern_; }
    RawNameEdit* DirectoryField() const { return directory_; }
    QCheckBox* SubdirectoriesBox() const { return subdirectories_; }
    QLineEdit* LimitField() const { return limit_; }
    QPushButton* SearchButton() const { return search_; }
    QPushButton* DoneButton() const { return done_; }
    QListView* ResultList() const { return list_; }
    QLabel* DirectoryLabel() const { return searching_; }
    QLabel* CountLabel() const { return count_; }

    void done(int result) override;

private:
    void StartSearch();
    void PollSearch();
    void ShowProgress();
    void SelectionChanged();
    void SelectRow(int row);

    SearchForFileForm form_;
    SearchResultsModel* model_;
    QLineEdit* pattern_;
    RawNameEdit* directory_;
    QCheckBox* subdirectories_;
    QLineEdit* limit_;
    QPushButton* search_;
    QPushButton* done_;
    QListView* list_;
    QLabel* searching_;
    QLabel* count_;
    QTimer* poll_;
};

} // namespace virlo
