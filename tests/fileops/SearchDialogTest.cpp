// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawNameEdit.h"
#include "SearchForFileDialog.h"
#include "TempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

class SearchDialogTest : public ::testing::Test {
protected:
    // "A.txt" and "b.txt" at the top and "sub/c.txt" below give the sorted, recursive listing
    // checked later; "notes.md" must never match.
    void SetUp() override
    {
        root.MakeFile("b.txt");
        root.MakeFile("A.txt");
        root.MakeFile("sub/c.txt");
        root.MakeFile("notes.md");
    }

    // Clicks "Search" and waits until the search has ended and its matches are listed.
    void Search(SearchForFileDialog& dialog)
    {
        // qWaitFor keeps the event loop running while it waits, which the dialog needs to take in
        // its matches; the wait gives up after 10 s.
        dialog.SearchButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Form().IsSearching(); }, 10000));
    }

    // Reads the display text of column 0 of every row, in the order the list shows it.
    QStringList Rows(const SearchForFileDialog& dialog) const
    {
        QStringList rows;
        const QAbstractItemModel* model = dialog.ResultList()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->index(i, 0).data().toString();
        return rows;
    }

    // The absolute path of a test file as a QString, for comparing with list rows.
    QString Q(const std::string& relative) const { return QString::fromStdString(root / relative); }

    test::TempDir root;
};

} // namespace

TEST_F(SearchDialogTest, ShowsItsFieldsWithTheirDefaults)
{
    SearchForFileDialog dialog(root.Path(), false, false);
    EXPECT_EQ(dialog.windowTitle(), "Search For File");
    EXPECT_EQ(dialog.PatternField()->text(), "*.*");
    // The directory field holds raw bytes, so it is compared with the std::string path and not
    // through QString.
    EXPECT_EQ(dialog.DirectoryField()->Bytes(), root.Path());
    EXPECT_EQ(dialog.SubdirectoriesBox()->text(), "Search All Subdirectories");
    EXPECT_TRUE(dialog.SubdirectoriesBox()->isChecked());
    EXPECT_EQ(dialog.LimitField()->text(), "20");
    EXPECT_EQ(dialog.SearchButton()->text(), "Search");
    EXPECT_TRUE(dialog.SearchButton()->isDefault());
    EXPECT_EQ(dialog.DoneButton()->text(), "Done");
    QStringList labels;
    // The labels are gathered with findChildren, so the check does not depend on how the dialog
    // lays them out.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Find Files Matching:", "Starting With This Directory:", "Stop After", "Matches"})
        EXPECT_TRUE(labels.contains(text)) << text;
}

TEST_F(SearchDialogTest, ListsTheMatchesSortedAndTheChoiceBecomesTheResult)
{
    SearchForFileDialog dialog(root.Path(), false, false);
    dialog.show();
    // The pattern is in upper case while the files end in ".txt"; all three are still found, and
    // "sub/c.txt" is found because subdirectories are searched by default.
    dialog.PatternField()->setText("*.TXT");
    Search(dialog);
    EXPECT_EQ(Rows(dialog), (QStringList {Q("A.txt"), Q("b.txt"), Q("sub/c.txt")}));
    EXPECT_EQ(dialog.CountLabel()->text(), "Matches found: 3");
    // The directory label is empty once the search has ended; during a search it shows text, as
    // the test of the ways out checks.
    EXPECT_EQ(dialog.DirectoryLabel()->text(), "");

    QListView* list = dialog.ResultList();
    // Setting the current row is enough to set the form's result; here row 1 is "b.txt".
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(dialog.Form().result, root / "b.txt");

    // Subdirectories off, and a limit: the field texts are read at the click.
    dialog.SubdirectoriesBox()->setChecked(false);
    dialog.LimitField()->setText("1");
    Search(dialog);
    EXPECT_EQ(Rows(dialog).size(), 1);
    // With a limit of 1 only one row is listed, and the new search has cleared the earlier choice.
    EXPECT_EQ(dialog.Form().result, "");
    dialog.SubdirectoriesBox()->setChecked(true);
    dialog.LimitField()->setText("20");
    dialog.PatternField()->setText("nothing");
    Search(dialog);
    EXPECT_TRUE(Rows(dialog).isEmpty());
    EXPECT_EQ(dialog.CountLabel()->text(), "Matches found: 0");
}

TEST_F(SearchDialogTest, ADoubleClickEndsWithOkOnTheMatch)
{
    SearchForFileDialog dialog(root.Path(), false, false);
    dialog.show();
    dialog.PatternField()->setText("c.txt");
    Search(dialog);
    QListView* list = dialog.ResultList();
    // The row rectangle is taken after the search, so the clicks land on the centre of the only
    // match.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // The clicks are queued with a zero timer so that they run inside the event loop that exec
    // starts; exec would not return otherwise.
    QTimer::singleShot(0, list, [&] {
        // The single click makes the row current before the double click accepts the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Form().result, root / "sub/c.txt");
}

TEST_F(SearchDialogTest, DoneEscapeAndClosingStopTheSearch)
{
    // Each way out ends with Cancel while a long search runs, and the search stops with it.
    const std::function<void(SearchForFileDialog&)> ways[] = {
        [](SearchForFileDialog& d) { d.DoneButton()->click(); },
        [](SearchForFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](SearchForFileDialog& d) { d.close(); },
    };
    for (const auto& leave : ways) {
        // A search from the root with both flags true runs long enough to still be busy when the
        // test leaves.
        SearchForFileDialog dialog("/", true, true);
        // A very large limit keeps the match limit from ending the search first.
        dialog.LimitField()->setText("100000000");
        // The search starts once exec is running, and the way out is taken 120 ms later, while the
        // search is checked to be still running.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.SearchButton()->click();
            QTimer::singleShot(120, &dialog, [&] {
                EXPECT_TRUE(dialog.Form().IsSearching());
                EXPECT_NE(dialog.DirectoryLabel()->text(), "");
                leave(dialog);
            });
        });
        // Every way out gives Rejected, and by the time exec returns the search has stopped and no
        // result is set.
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.Form().IsSearching());
        EXPECT_EQ(dialog.Form().result, "");
    }
}
