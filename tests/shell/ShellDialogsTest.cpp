// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddFileTypeDialog.h"
#include "AddProgramDialog.h"
#include "AssociationsDialog.h"
#include "ClassesFixture.h"
#include "LaunchDialog.h"
#include "LaunchItemDelegate.h"
#include "LaunchListBox.h"
#include "Launcher.h"
#include "ModalDialogs.h"
#include "Profile.h"
#include "ProgramFileDialog.h"
#include "ProgramFilterModel.h"
#include "RecordingStarter.h"
#include "WindowActivation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Types into a line edit as the user would: everything selected first, then the keys.
void TypeInto(QLineEdit* field, const QString& text)
{
    // The focus, select-all and Delete replace whatever the field held, such as the suggested
    // shorthand, before the new text is typed.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// What follows the first click of a double-click: the double-click event and the last release.
void DoubleClickSecondHalf(QWidget* widget, QPoint at)
{
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void ClickRow(QListWidget* list, int row, bool twice = false)
{
    // visualItemRect is in viewport coordinates, so the click goes to the viewport, not to the
    // list widget.
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    // With twice set, the first click and the rest of the gesture together form a double-click on
    // the same point.
    if (twice)
        DoubleClickSecondHalf(list->viewport(), centre);
}

// Chooses a file type as the user does: types its first letters into the drop-down list.
void ChooseType(QComboBox* types, const QString& type)
{
    types->setFocus();
    // Waiting longer than keyboardInputInterval makes the combo box start a new search. Otherwise
    // ".txt" typed after ".zzdoc" would extend the earlier search.
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not more of the last one
    QTest::keyClicks(types, type);
    // Checks that the search landed on the exact type and not on another that starts the same way.
    EXPECT_EQ(types->currentText(), type);
}

// The help callback records each context it is given. The program chooser returns chosenProgram
// instead of showing a file dialog; an empty string stands for a cancelled choice.
class AssociationsDialogTest : public ClassesFixture {
protected:
    std::vector<int> helpContexts;
    std::string chosenProgram;
    AssociationsDialog dialog{*classes, prompter, [this](int context) { helpContexts.push_back(context); },
                              [this](QWidget*) { return chosenProgram; }};
};

} // namespace

TEST_F(AssociationsDialogTest, AUserAddsATypeAndAProgramAndAssociatesThem)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "File Associations");
    for (const char* text : {"Add New Type", "Remove Type", "Add New Program To List", "Associate With Above Type",
                             "Remove Program From List", "Help", "OK"})
        EXPECT_NE(ButtonWithText(dialog, text), nullptr) << text;
    EXPECT_EQ(dialog.ProgramList()->item(0)->text(), "  <<None>>");
    EXPECT_EQ(dialog.TypeList()->currentIndex(), -1);

    // "Add New Type": the user types "zzdoc" and presses OK.
    WhenModalShows<AddFileTypeDialog>([](AddFileTypeDialog& add) {
        EXPECT_EQ(add.windowTitle(), "Add New File Type");
        EXPECT_EQ(add.TypeField()->maxLength(), 260);
        TypeInto(add.TypeField(), "zzdoc");
        ClickStandard(add, QDialogButtonBox::Ok);
    });
    Click(dialog, "Add New Type");
    EXPECT_EQ(dialog.TypeList()->currentText(), ".zzdoc");
    EXPECT_TRUE(classes->Store().HasKey(".zzdoc"));

    // "Add New Program To List": a shorthand with a blank is refused and the dialog stays with what
    // was typed; "vim9" goes in.
    chosenProgram = "/usr/local/bin/vim9";
    WhenModalShows<AddProgramDialog>([this](AddProgramDialog& add) {
        EXPECT_EQ(add.windowTitle(), "Add Program To Associations List");
        EXPECT_EQ(add.ShorthandField()->text(), "vim9");
        EXPECT_EQ(add.ProgramField()->text(), "/usr/local/bin/vim9");
        EXPECT_TRUE(add.ProgramField()->isReadOnly());
        EXPECT_EQ(add.OpenBox()->text(), "Program can open this type");
        EXPECT_TRUE(add.OpenBox()->isChecked());
        EXPECT_EQ(add.PrintBox()->text(), "Program can print file type");
        EXPECT_FALSE(add.PrintBox()->isChecked());
        // The blank is refused: the dialog stays open with the typed text, and one message has
        // been shown.
        TypeInto(add.ShorthandField(), "vim 9");
        ClickStandard(add, QDialogButtonBox::Ok);
        EXPECT_TRUE(add.isVisible());
        EXPECT_EQ(add.ShorthandField()->text(), "vim 9");
        EXPECT_EQ(prompter.shown.size(), 1u);
        TypeInto(add.ShorthandField(), "vim9");
        Click(add, "Program can print file type");
        ClickStandard(add, QDialogButtonBox::Ok);
    });
    Click(dialog, "Add New Program To List");
    // The print command exists because the print box was clicked. The path has no blank, so it is
    // not quoted.
    EXPECT_EQ(classes->DefaultValue("vim9\\shell\\print\\command"), "/usr/local/bin/vim9 /p %1");
    EXPECT_EQ(dialog.ProgramList()->findItems("vim9 (/usr/local/bin/vim9 %1)", Qt::MatchExactly).size(), 1);

    // The type stays chosen and the new program is chosen: the user associates them. Then does it
    // again with a click on the program.
    EXPECT_EQ(dialog.TypeList()->currentText(), ".zzdoc");
    EXPECT_EQ(dialog.ProgramEdit()->text(), "vim9 (/usr/local/bin/vim9 %1)");
    Click(dialog, "Associate With Above Type");
    EXPECT_EQ(classes->DefaultValue(".zzdoc"), "vim9");
    // Clearing the association in the store and choosing the type again shows None, so the click
    // below must be what selects the program.
    ASSERT_TRUE(classes->SetDefaultValue(".zzdoc", ""));
    ChooseType(dialog.TypeList(), ".zzdoc");
    EXPECT_EQ(dialog.ProgramEdit()->text(), "  <<None>>");
    const QList<QListWidgetItem*> found = dialog.ProgramList()->findItems("vim9 (/usr/local/bin/vim9 %1)", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ClickRow(dialog.ProgramList(), dialog.ProgramList()->row(found[0]));
    EXPECT_EQ(dialog.ProgramEdit()->text(), "vim9 (/usr/local/bin/vim9 %1)");
    Click(dialog, "Associate With Above Type");
    EXPECT_EQ(classes->DefaultValue(".zzdoc"), "vim9");
    EXPECT_EQ(dialog.TypeList()->currentText(), ".zzdoc");
    EXPECT_EQ(dialog.DescriptionField()->text(), "vim9");
    EXPECT_EQ(dialog.ProgramList()->currentItem()->text(), "vim9 (/usr/local/bin/vim9 %1)");

    // Moving to the desktop's ".txt" shows its program. What comes from the desktop is in italics,
    // with a tip and a note saying that removing it only hides it; the user's own is not.
    EXPECT_FALSE(dialog.TypeList()->font().italic());
    ChooseType(dialog.TypeList(), ".txt");
    EXPECT_EQ(dialog.ProgramEdit()->text(), QString::fromStdString(PlainTextEntry()));
    EXPECT_FALSE(dialog.DescriptionField()->text().isEmpty());
    EXPECT_TRUE(dialog.TypeList()->font().italic());
    EXPECT_TRUE(dialog.TypeList()->toolTip().contains("hides it in VIRLO"));
    const auto italic = [](const QVariant& font) { return font.value<QFont>().italic(); };
    // Each type item carries its own font in FontRole: italic for the desktop's ".txt", upright
    // for ".zzdoc".
    EXPECT_TRUE(italic(dialog.TypeList()->itemData(dialog.TypeList()->currentIndex(), Qt::FontRole)));
    EXPECT_FALSE(italic(dialog.TypeList()->itemData(dialog.TypeList()->findText(".zzdoc"), Qt::FontRole)));
    EXPECT_TRUE(italic(dialog.ProgramList()->currentItem()->data(Qt::FontRole)));
    EXPECT_FALSE(dialog.ProgramList()->currentItem()->toolTip().isEmpty());
    const QList<QListWidgetItem*> own = dialog.ProgramList()->findItems("vim9 (/usr/local/bin/vim9 %1)", Qt::MatchExactly);
    ASSERT_EQ(own.size(), 1);
    EXPECT_FALSE(italic(own[0]->data(Qt::FontRole)));
    EXPECT_TRUE(own[0]->toolTip().isEmpty());
    EXPECT_TRUE(dialog.DesktopNote()->isVisible());
    EXPECT_TRUE(dialog.DesktopNote()->text().startsWith("Types and programs in italics come from your desktop"));

    Click(dialog, "Help");
    // Help passes context 80 to the callback, once.
    EXPECT_EQ(helpContexts, std::vector<int>{80});
    Click(dialog, "OK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The refused shorthand was the only message in the whole walk-through.
    EXPECT_EQ(prompter.shown.size(), 1u) << ::testing::PrintToString(prompter.Texts());
}

TEST_F(AssociationsDialogTest, CancelledChoicesWriteNothingAndNoneIsRefused)
{
    dialog.show();
    const std::string before = FileText(storeFile);
    WhenModalShows<AddFileTypeDialog>([](AddFileTypeDialog& add) {
        TypeInto(add.TypeField(), "zzdoc");
        ClickStandard(add, QDialogButtonBox::Cancel);
    });
    Click(dialog, "Add New Type");
    // An empty choice means the file chooser was cancelled, so the add-program dialog never opens
    // and no handler is needed.
    chosenProgram = "";
    Click(dialog, "Add New Program To List");
    chosenProgram = "/usr/bin/zzprog";
    WhenModalShows<AddProgramDialog>([](AddProgramDialog& add) { ClickStandard(add, QDialogButtonBox::Cancel); });
    Click(dialog, "Add New Program To List");
    EXPECT_EQ(FileText(storeFile), before);
    EXPECT_TRUE(prompter.shown.empty());

    // Row 0 is None, so Associate refuses with the selection message.
    ClickRow(dialog.ProgramList(), 0);
    Click(dialog, "Associate With Above Type");
    // No type has been chosen in this test, so Remove Type asks for one.
    Click(dialog, "Remove Type");
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{"Select one of the programs in the list.  This program will be associated "
                                        "with the file type you have selected at the top.",
                                        "Pick a file type in the selection box at top-left, and then select the "
                                        "Remove Type button."}));
    EXPECT_EQ(FileText(storeFile), before);
    // The refusals leave the dialog open.
    EXPECT_TRUE(dialog.isVisible());
}

namespace {

// Each Open writes the section, builds a Profile, and shows a new dialog. The chooser callback
// returns chosenProgram in place of the file dialog.
class LaunchDialogTest : public ::testing::Test {
protected:
    std::string Program(const std::string& name)
    {
        const std::string path = dir.MakeFileWith("bin/" + name, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::unique_ptr<LaunchDialog> Open(const std::string& section)
    {
        ini = dir.MakeFileWith("VIRLO.INI", "[LAUNCH_LIST]\n" + section);
        profile = std::make_unique<Profile>(ini);
        auto dialog = std::make_unique<LaunchDialog>(*profile, launcher, prompter,
                                                     [this](QWidget*) { return chosenProgram; });
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // Declaration order matters: classes needs dir, and launcher needs classes and starter, so
    // they must be built in this order.
    TempDir dir;
    ClassesStore classes{dir / "classes.ini"};
    RecordingStarter starter;
    Launcher launcher{classes, starter};
    ScriptedPrompter prompter;
    std::string ini;
    std::unique_ptr<Profile> profile;
    std::string chosenProgram;
};

} // namespace

TEST_F(LaunchDialogTest, ItemsShowIconAndNameAndTheCurrentOneIsCyan)
{
    const std::string editor = Program("editor"), viewer = Program("viewer");
    auto dialog = Open("PROGRAM0=" + editor + "\nPROGRAM1=" + viewer + "\n");
    EXPECT_EQ(dialog->windowTitle(), "Launch Program");
    for (const char* text : {"Launch", "Add Program", "Remove Program", "Cancel"})
        EXPECT_NE(ButtonWithText(*dialog, text), nullptr) << text;
    EXPECT_TRUE(qobject_cast<QPushButton*>(ButtonWithText(*dialog, "Launch"))->isDefault());
    LaunchListBox* list = dialog->List();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().isEmpty()); // items carry no text: the delegate draws the name
    // Each row is exactly as tall as a menu bar.
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), LaunchListBox::MenuBarHeight());
    // No row is current until the user picks one.
    EXPECT_EQ(list->CurrentItem(), -1);

    // From the keyboard: Tab into the list, and the first Down picks the first program.
    ASSERT_TRUE(test::ShowActive(*dialog));
    ButtonWithText(*dialog, "Cancel")->setFocus();
    QTest::keyClick(ButtonWithText(*dialog, "Cancel"), Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->CurrentItem(), -1);
    // With no current row, the first Down makes row 0 current.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->CurrentItem(), 0);

    ClickRow(list, 1);
    EXPECT_EQ(list->CurrentItem(), 1);
    const QImage shot = list->viewport()->grab().toImage();
    const QRect second = list->visualItemRect(list->item(1)), first = list->visualItemRect(list->item(0));
    // Grabbed images are scaled by the device pixel ratio, so logical coordinates are multiplied
    // by it before sampling.
    const qreal ratio = shot.devicePixelRatio();
    auto pixel = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    // The current row is filled with the highlight colour near its right edge; the other row is
    // not.
    EXPECT_EQ(pixel(second.right() - 4, second.center().y()), LaunchItemDelegate::HighlightColor());
    EXPECT_NE(pixel(first.right() - 4, first.center().y()), LaunchItemDelegate::HighlightColor());
    // The icon covers (left + 3, top) .. (left + 18, top + 15); the name starts at left + 40.
    EXPECT_NE(pixel(second.left() + 10, second.top() + 8), LaunchItemDelegate::HighlightColor());
    bool nameDrawn = false;
    // Any pixel other than the highlight colour, 40 to 80 pixels in from the left, shows that the
    // name was drawn.
    for (int x = second.left() + 40; x < second.left() + 80; ++x)
        for (int y = second.top() + 2; y < second.bottom(); ++y)
            nameDrawn = nameDrawn || pixel(x, y) != LaunchItemDelegate::HighlightColor();
    EXPECT_TRUE(nameDrawn);
    EXPECT_EQ(list->item(1)->toolTip().toStdString(), viewer);
}

TEST_F(LaunchDialogTest, ButtonsAddRemoveAndLaunch)
{
    const std::string one = Program("one"), two = Program("two"), three = Program("three");
    auto dialog = Open("PROGRAM0=" + one + "\nPROGRAM1=" + two + "\n");
    LaunchListBox* list = dialog->List();

    // With no row selected, Launch and Remove each show the selection message and the dialog stays
    // open.
    Click(*dialog, "Launch");
    Click(*dialog, "Remove Program");
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{
                                    "You need to select a file from the list before any action can take place.",
                                    "You need to select a file from the list before any action can take place."}));
    EXPECT_TRUE(dialog->isVisible());

    chosenProgram = three;
    Click(*dialog, "Add Program");
    // Add writes the next free number after PROGRAM0 and PROGRAM1.
    EXPECT_EQ(profile->ReadString("LAUNCH_LIST", "PROGRAM2", ""), three);
    ASSERT_EQ(list->count(), 3);

    ClickRow(list, 0);
    Click(*dialog, "Remove Program");
    // Removing row 0 moves the later keys down one, and no row is current afterwards.
    EXPECT_EQ(profile->ReadString("LAUNCH_LIST", "PROGRAM0", ""), two);
    EXPECT_EQ(profile->ReadString("LAUNCH_LIST", "PROGRAM1", ""), three);
    EXPECT_EQ(profile->ReadString("LAUNCH_LIST", "PROGRAM2", "none"), "none");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->CurrentItem(), -1);

    ClickRow(list, 1);
    Click(*dialog, "Launch");
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, three);
    // A successful launch closes the dialog as accepted.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(LaunchDialogTest, ADoubleClickLaunchesAndClosesOnlyOnAnItem)
{
    auto empty = Open("");
    // A double-click on an empty list starts nothing and, unlike the Launch button, shows no
    // message.
    QTest::mouseClick(empty->List()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    DoubleClickSecondHalf(empty->List()->viewport(), QPoint(20, 10));
    QTest::qWait(50);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(prompter.shown.empty());
    Click(*empty, "Cancel");
    EXPECT_EQ(empty->result(), QDialog::Rejected);

    const std::string tool = Program("tool");
    auto dialog = Open("PROGRAM0=" + tool + "\n");
    // A double-click below the items launches nothing, even with an item current.
    ClickRow(dialog->List(), 0);
    // A point 30 pixels below the only row, where there is no item.
    const QPoint below(20, dialog->List()->visualItemRect(dialog->List()->item(0)).bottom() + 30);
    QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {}, below);
    DoubleClickSecondHalf(dialog->List()->viewport(), below);
    EXPECT_TRUE(starter.starts.empty());
    // A double-click on the row starts its program.
    ClickRow(dialog->List(), 0, true);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, tool);
    // The dialog closes from its event loop, after the double-click has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST(ProgramFileDialog, StartsInUsrBinAndShowsProgramsOrAllFiles)
{
    TempDir dir;
    const std::string script = dir.MakeFileWith("script", "#!/bin/sh\n");
    // Both files get an execute bit, but only the script with a "#!" line counts as a program.
    const std::string data = dir.MakeFileWith("data.bin", "MZ not for here");
    ::chmod(script.c_str(), 0755);
    ::chmod(data.c_str(), 0755); // an execute bit alone does not make a program
    dir.MakeFile("notes.txt");
    dir.MakeDir("sub");

    ProgramFileDialog chooser;
    EXPECT_EQ(chooser.directory().absolutePath(), "/usr/bin");
    // Both filters use "*". HideNameFilterDetails shows only their names, and "Programs" is the
    // one selected.
    EXPECT_EQ(chooser.nameFilters(), (QStringList{"Programs (*)", "All Files (*)"}));
    EXPECT_TRUE(chooser.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(chooser.selectedNameFilter(), "Programs");

    chooser.show();
    // The widgets inside the file dialog are found by their object names.
    auto* lookIn = chooser.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->currentText(), "/usr/bin");
    chooser.setDirectory(QString::fromStdString(dir.Path()));
    auto* model = chooser.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Maps the temporary directory into the dialog's filter model and returns the names it shows
    // there, sorted.
    auto shownNames = [&] {
        QStringList names;
        const QModelIndex root = chooser.Filter()->mapFromSource(model->index(QString::fromStdString(dir.Path())));
        for (int row = 0; row < chooser.Filter()->rowCount(root); ++row)
            names << chooser.Filter()->index(row, 0, root).data().toString();
        names.sort();
        return names;
    };
    // QFileSystemModel loads directories asynchronously, so the test polls. Under Programs only
    // the script and the subdirectory show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames() == QStringList({"script", "sub"}); }, 5000)) << shownNames().join(',').toStdString();

    // The user switches the filter to "All Files".
    auto* filters = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filters, nullptr);
    filters->setFocus();
    // Down moves the filter box to "All Files", so the filter stops limiting the list to programs;
    // all four entries then show.
    QTest::keyClick(filters, Qt::Key_Down);
    EXPECT_FALSE(chooser.Filter()->ProgramsOnly());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames().size() == 4; }, 5000)) << shownNames().join(',').toStdString();
    chooser.reject();

    // Choosing: in the program's directory the user clicks the program and then "Open".
    WhenModalShows<ProgramFileDialog>([&](ProgramFileDialog& open) {
        open.setDirectory(QString::fromStdString(dir.Path()));
        auto* view = open.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QModelIndex item;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                if (view->model()->index(row, 0, root).data().toString() == "script")
                    item = view->model()->index(row, 0, root);
            return item.isValid();
        }, 5000));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        ClickStandard(open, QDialogButtonBox::Open);
    });
    // ChooseProgram shows the dialog modally and returns the chosen file's path.
    EXPECT_EQ(ProgramFileDialog::ChooseProgram(nullptr), script);
    WhenModalShows<ProgramFileDialog>([](ProgramFileDialog& open) { open.reject(); });
    // A rejected dialog returns an empty string.
    EXPECT_EQ(ProgramFileDialog::ChooseProgram(nullptr), "");
}
