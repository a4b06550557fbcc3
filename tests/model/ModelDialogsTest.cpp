// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTime.h"
#include "DriveTree.h"
#include "FileFilterDialog.h"
#include "Profile.h"
#include "ProgramIcons.h"
#include "ScriptedPrompter.h"
#include "SelectedItemsDialog.h"
#include "SelectionListDelegate.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "SortOrderDialog.h"
#include "TempDir.h"
#include "WindowActivation.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// Returns the first child of type T whose text matches exactly. If there is none, it records a
// non-fatal failure and returns nullptr.
template <typename T>
T* WithText(QWidget& dialog, const QString& text)
{
    for (T* w : dialog.findChildren<T*>())
        if (w->text() == text)
            return w;
    ADD_FAILURE() << "no control " << text.toStdString();
    return nullptr;
}

// The ASSERT in this void helper returns only from the helper, so the test goes on after a missing
// button.
void Click(QWidget& dialog, const char* buttonText)
{
    QAbstractButton* button = WithText<QAbstractButton>(dialog, QString::fromLatin1(buttonText));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The spin boxes of the filter dialog in layout order: month, day, year, size.
QList<QSpinBox*> SpinBoxes(QWidget& dialog)
{
    return dialog.findChildren<QSpinBox*>();
}

} // namespace

// Each icon is 16 by 16 pixels, with a transparent top-left pixel and an opaque one at (8, 12).
// The three icons must differ pairwise.
TEST(ProgramIcons, ThreeDistinctSixteenPixelIcons)
{
    const QImage file = ProgramIcons::File().toImage();
    const QImage folder = ProgramIcons::Folder().toImage();
    const QImage drive = ProgramIcons::Drive().toImage();
    for (const QImage& icon : {file, folder, drive}) {
        EXPECT_EQ(icon.size(), QSize(16, 16));
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0); // a transparent corner
        EXPECT_EQ(icon.pixelColor(8, 12).alpha(), 255);
    }
    EXPECT_NE(file, folder);
    EXPECT_NE(folder, drive);
    EXPECT_NE(file, drive);
}

TEST(FileFilterDialog, OutOfRangeDateKeepsItOpenThenApplyWritesTheFilter)
{
    // The fields are mode, date, size and extension. The date is one hour past midnight on 10 June
    // 2015, so the spin boxes should show 6, 10 and 2015.
    FileFilter filter {FileFilter::kNone, LocalMidnight(2015, 6, 10) + 3600, 0, "TXT"};
    const FileFilter original = filter;
    test::ScriptedPrompter prompter;
    FileFilterDialog dialog(filter, prompter);
    dialog.show();
    for (const char* text : {"No Filtering - Show all files.", "Only show files dated LATER than date.",
                             "Only show files dated EARLIER than date.", "Only show files LARGER than specified size.",
                             "Only show files SMALLER than specified size.",
                             "Only show files with the specified file extension."})
        EXPECT_NE(WithText<QRadioButton>(dialog, text), nullptr);
    for (const char* text : {"Month", "Day", "Year", "Size in K Bytes", "Extention (1-3 chars)"})
        EXPECT_NE(WithText<QLabel>(dialog, text), nullptr);
    const auto boxes = SpinBoxes(dialog);
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0]->value(), 6);
    EXPECT_EQ(boxes[1]->value(), 10);
    EXPECT_EQ(boxes[2]->value(), 2015);
    EXPECT_TRUE(WithText<QRadioButton>(dialog, "No Filtering - Show all files.")->isChecked());

    // 30 February 2015 does not exist, since 2015 is not a leap year. Apply shows the range
    // message through the prompter, keeps the dialog open and leaves the filter untouched.
    Click(dialog, "Only show files LARGER than specified size.");
    boxes[0]->setValue(2);
    boxes[1]->setValue(30);
    boxes[3]->setValue(1);
    Click(dialog, "Apply");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Please enter a day between 1 and 28 for this month.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(filter.mode, original.mode);

    // Once the date is valid, Apply accepts. It stores the chosen day as local midnight, dropping
    // the original hour, and turns 1 K into 1024 bytes.
    boxes[1]->setValue(28);
    Click(dialog, "Apply");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(filter.mode, FileFilter::kLargerThan);
    EXPECT_EQ(filter.date, LocalMidnight(2015, 2, 28));
    EXPECT_EQ(filter.size, 1024);
}

// Defaults resets only the controls: extension TXT, no filtering, the current year and size 0.
// Cancel then rejects, leaving the caller's filter as given, and no prompt is ever shown.
TEST(FileFilterDialog, DefaultsThenCancelLeaveTheFilter)
{
    FileFilter filter {FileFilter::kExtension, LocalMidnight(1995, 1, 1), 3 * 1024, "DOC"};
    test::ScriptedPrompter prompter;
    FileFilterDialog dialog(filter, prompter);
    dialog.show();
    auto* extension = dialog.findChild<QLineEdit*>();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->text(), "DOC");
    Click(dialog, "Defaults");
    EXPECT_EQ(extension->text(), "TXT");
    EXPECT_TRUE(WithText<QRadioButton>(dialog, "No Filtering - Show all files.")->isChecked());
    EXPECT_EQ(SpinBoxes(dialog)[2]->value(), LocalDateOf(std::time(nullptr)).year);
    EXPECT_EQ(SpinBoxes(dialog)[3]->value(), 0);
    Click(dialog, "Cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(filter.mode, FileFilter::kExtension);
    EXPECT_EQ(filter.extension, "DOC");
    EXPECT_EQ(filter.size, 3 * 1024);
    EXPECT_TRUE(prompter.shown.empty());
}

// A fileSortOrder of 1 preselects the extension-first button, and 2 stands for date order. ReadInt
// returning its fallback of -1 shows that the profile key was never written.
TEST(SortOrderDialog, ApplyDefaultsAndCancel)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings settings;
    settings.fileSortOrder = 1;
    {
        SortOrderDialog dialog(settings, profile);
        dialog.show();
        EXPECT_TRUE(WithText<QRadioButton>(dialog, "Sort by file type (extension) first, file name second.")->isChecked());
        EXPECT_NE(WithText<QLabel>(dialog, "The sort order only affects the order in which files within a directory "
                                           "are displayed, not the directories themselves.  Directories are always "
                                           "sorted by name."),
                  nullptr);
        Click(dialog, "Sort by file size.");
        Click(dialog, "Cancel");
        EXPECT_EQ(settings.fileSortOrder, 1);
        EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), -1);
    }
    {
        SortOrderDialog dialog(settings, profile);
        dialog.show();
        // Defaults only moves the check mark; nothing reaches the profile until Apply.
        Click(dialog, "Defaults");
        EXPECT_TRUE(WithText<QRadioButton>(dialog, "Sort by file name first, file tye (extension) second.")->isChecked());
        EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), -1);
        Click(dialog, "Sort by file date (date of last change to the file.)");
        Click(dialog, "Apply");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(settings.fileSortOrder, 2);
        EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), 2);
    }
}

// The selected-items dialog over a real opened directory, driven through its widgets.
class SelectedItemsDialogTest : public ::testing::Test {
protected:
    // Builds "d" with five 10-byte text files, one hidden file and a subdirectory, then opens it
    // under the root. Selecting the root first means list B starts with the root path alone.
    void SetUp() override
    {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            dir.MakeFile(std::string("d/") + name, 10);
        dir.MakeFile("d/.hidden", 1);
        dir.MakeDir("d/sub");
        tree.ResetToRoot(dir.Path());
        tree.OpenEntry(&tree.Root()->entries[0]);
        selection.SelectRoot(&tree, tree.RootPath());
    }
    // Looks in the last opened node, which is "d". The pointer refers into that node's entry
    // vector.
    FileEntry* Entry(const std::string& name) const
    {
        for (FileEntry& e : tree.Last()->entries)
            if (e.Name() == name)
                return &e;
        return nullptr;
    }
    std::string PathOf(const std::string& name) const { return dir / ("d/" + name); }
    // List rows are not widgets, so the click goes to the viewport at the centre of the row's
    // rectangle.
    static void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // Grabs the viewport as painted and reads one pixel offset from the row's top-left corner, so
    // the delegate's drawing can be checked.
    static QColor PixelAt(QListWidget* list, int row, int dx, int dy)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        return list->viewport()->grab().toImage().pixelColor(rect.left() + dx, rect.top() + dy);
    }
    static std::vector<std::string> Texts(QListWidget* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }

    test::TempDir dir;
    Profile profile {dir / "VIRLO.INI"};
    Settings settings;
    DriveTree tree;
    SelectionSet selection;
};

TEST_F(SelectedItemsDialogTest, ClicksButtonsAndSortOrderThroughTheWidgets)
{
    std::vector<int> helpContexts;
    SelectedItemsDialog dialog(settings, profile, selection, tree, [&](int context) { helpContexts.push_back(context); });
    // The dialog is shown active so that list B can take focus for the Delete key.
    ASSERT_TRUE(test::ShowActive(dialog)); // the Delete key needs list B's focus
    auto* allFiles = dialog.findChild<QListWidget*>("allFiles");
    auto* selected = dialog.findChild<QListWidget*>("selectedItems");
    ASSERT_TRUE(allFiles && selected);

    // List A: the five visible files with their list detail lines; list B: the root alone.
    ASSERT_EQ(allFiles->count(), 5);
    // A list A line is the name followed by the list detail line; 10 bytes gives 0 K.
    EXPECT_TRUE(allFiles->item(0)->text().startsWith("a.txt   10 Bytes (0 K)  "));
    EXPECT_EQ(Texts(selected), std::vector<std::string> {tree.RootPath()});

    // Marking a file adds its path to the selection and replaces the root in list B.
    ClickRow(allFiles, 1); // b.txt
    EXPECT_TRUE(Entry("b.txt")->selected);
    EXPECT_EQ(selection.paths, std::vector<std::string> {PathOf("b.txt")});
    EXPECT_EQ(Texts(selected), std::vector<std::string> {PathOf("b.txt")});
    EXPECT_EQ(PixelAt(allFiles, 1, 30, 3), SelectionListDelegate::kMarkedFill);
    EXPECT_NE(PixelAt(allFiles, 0, 30, 3), SelectionListDelegate::kMarkedFill);

    // A shift-click marks the whole range from the last marked row. The clicked file's path goes
    // in first, followed by the files between.
    ClickRow(allFiles, 4, Qt::ShiftModifier); // e.txt, and c.txt, d.txt with it
    for (const char* name : {"b.txt", "c.txt", "d.txt", "e.txt"})
        EXPECT_TRUE(Entry(name)->selected) << name;
    EXPECT_EQ(selection.paths,
              (std::vector<std::string> {PathOf("b.txt"), PathOf("e.txt"), PathOf("c.txt"), PathOf("d.txt")}));
    EXPECT_EQ(Texts(selected), selection.paths);

    // A plain click on a marked row unmarks it and removes its path.
    ClickRow(allFiles, 4); // unmark e.txt
    EXPECT_FALSE(Entry("e.txt")->selected);
    EXPECT_EQ(selection.paths.size(), 3u);

    // Choose c.txt in list B: it is outlined in blue; Deselect takes exactly it out.
    ClickRow(selected, 1);
    EXPECT_EQ(PixelAt(selected, 1, 0, 5), SelectionListDelegate::kChosenOutline);
    Click(dialog, "Deselect");
    EXPECT_FALSE(Entry("c.txt")->selected);
    EXPECT_EQ(selection.paths, (std::vector<std::string> {PathOf("b.txt"), PathOf("d.txt")}));
    Click(dialog, "Deselect"); // nothing chosen any more
    EXPECT_EQ(selection.paths.size(), 2u);

    // The Delete key in list B does the same.
    ClickRow(selected, 0);
    QTest::keyClick(selected, Qt::Key_Delete);
    EXPECT_EQ(selection.paths, std::vector<std::string> {PathOf("d.txt")});
    EXPECT_FALSE(Entry("b.txt")->selected);

    Click(dialog, "Select All");
    EXPECT_EQ(selection.paths.size(), 5u); // HIDDEN is 0: no .hidden
    EXPECT_EQ(selected->count(), 5);
    EXPECT_TRUE(Entry(".hidden")->selected);
    EXPECT_EQ(PixelAt(allFiles, 0, 30, 3), SelectionListDelegate::kMarkedFill);

    Click(dialog, "Clear All");
    EXPECT_TRUE(selection.paths.empty());
    EXPECT_EQ(selected->count(), 0);
    for (FileEntry& e : tree.Last()->entries)
        EXPECT_FALSE(e.selected) << e.Name();
    EXPECT_NE(PixelAt(allFiles, 0, 30, 3), SelectionListDelegate::kMarkedFill);

    // A sort button writes the order and re-sorts list A only.
    test::SetModificationTime(PathOf("a.txt"), 2000000000);
    Entry("a.txt")->ReadFromPath(PathOf("a.txt"));
    EXPECT_TRUE(WithText<QRadioButton>(dialog, "Name")->isChecked());
    // The sort button writes the order to the settings and the profile at once, without waiting
    // for OK.
    Click(dialog, "Date");
    EXPECT_EQ(settings.fileSortOrder, 2);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "FILESORTORDER", -1), 2);
    EXPECT_TRUE(allFiles->item(4)->text().startsWith("a.txt"));
    // The node's own entries are re-sorted as well, with ".", ".." and ".hidden" still ahead of
    // a.txt.
    EXPECT_EQ(tree.Last()->entries[3].Name(), "a.txt"); // still after ".", ".." and ".hidden"

    Click(dialog, "Help");
    EXPECT_EQ(helpContexts, std::vector<int> {65});
    Click(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SelectedItemsDialogTest, IconsComeFromTheProviderOrTheProgramsOwn)
{
    // For the provider, a red pixmap stands for an associated icon, and a null QPixmap means there
    // is none.
    QPixmap associated(16, 16);
    associated.fill(Qt::red);
    std::vector<std::string> asked;
    SelectedItemsDialog dialog(settings, profile, selection, tree, {}, [&](const std::string& path) {
        asked.push_back(path);
        return path.ends_with("a.txt") ? associated : QPixmap();
    });
    auto* allFiles = dialog.findChild<QListWidget*>("allFiles");
    auto* selected = dialog.findChild<QListWidget*>("selectedItems");
    // Reads each row's icon from its decoration data as a pixmap.
    auto icon = [](QListWidget* list, int row) { return list->item(row)->data(Qt::DecorationRole).value<QPixmap>().toImage(); };
    EXPECT_EQ(icon(allFiles, 0), associated.toImage());
    EXPECT_EQ(icon(allFiles, 1), ProgramIcons::File().toImage());
    EXPECT_EQ(icon(selected, 0), ProgramIcons::Drive().toImage());
    // The provider is asked once for each of the five files in list A. It is not asked for the
    // root in list B, which gets the program's drive icon.
    EXPECT_EQ(asked.size(), 5u);
}
