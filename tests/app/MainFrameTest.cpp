// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssociationsDialog.h"
#include "CMainFrame.h"
#include "CommandTable.h"
#include "ConfirmationDialog.h"
#include "DataDirectory.h"
#include "DetachedProcessStarter.h"
#include "FileOpsTexts.h"
#include "GraphicsCapabilitiesDialog.h"
#include "HelpWindow.h"
#include "LaunchDialog.h"
#include "ModalDialogs.h"
#include "RecordingStarter.h"
#include "SceneCanvas.h"
#include "ScopedEnvironment.h"
#include "SettingsCommands.h"
#include "ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <map>
#include <set>

using namespace virlo;

namespace {

class MainFrameTest : public test::ViewFixture {
protected:
    // Builds a fresh frame over the fixture's profile, prompter and starter each time it is
    // called, so a second call replaces the first frame. It shows the fixture's view and installs
    // it as the frame's view before the frame itself is shown.
    CMainFrame& Frame(const std::string& helpFile = "/nonexistent/VIRLO.HLP")
    {
        frame = std::make_unique<CMainFrame>(*profile, prompter, starter, false, helpFile);
        CVirloView& shown = Show();
        frame->SetView(&shown);
        // The fixture's owning pointer lets go so the view is not deleted twice, once by the frame
        // and once by the fixture. The raw pointer kept here is how the tests reach the camera and
        // canvas afterwards.
        shownView = view.release(); // the frame owns its central widget
        frame->show();
        return *frame;
    }
    // Opens Options › Confirmation, sets the check box called `box` and ends with `button`.
    static void SetConfirmationBox(SettingsCommands& commands, const QString& box, bool checked, const QString& button)
    {
        // The handler is registered before the command runs, because the command only returns once
        // the dialog it opens has ended.
        test::WhenModalShows<ConfirmationDialog>([&](ConfirmationDialog& dialog) {
            // Every check box whose text equals `box` is set. If none matches, nothing changes,
            // and the dialog still ends with `button`.
            for (auto* check : dialog.findChildren<QCheckBox*>())
                if (check->text() == box)
                    check->setChecked(checked);
            test::Click(dialog, button);
        });
        commands.OnCommand(Cmd::Confirmation);
    }
    // The frame gets this starter. Tests that must not run a real program give the view a
    // recording starter instead.
    DetachedProcessStarter starter;
    std::unique_ptr<CMainFrame> frame;
    // Not owned; stays null until Frame() runs.
    CVirloView* shownView = nullptr;
};

} // namespace

TEST_F(MainFrameTest, TitleMenusToolbarAndStatusBar)
{
    CMainFrame& f = Frame();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("VIRLO - 3D File Manager - Untitled"));
    QStringList menus;
    for (QAction* a : f.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Drive", "&View", "&Movement", "&Options", "&Help"}));

    auto* toolBar = f.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    int buttons = 0, separators = 0;
    for (QAction* a : toolBar->actions())
        (a->isSeparator() ? separators : buttons) += 1;
    // 21 buttons plus 5 separators make the 26 actions checked next.
    EXPECT_EQ(buttons, 21);
    EXPECT_EQ(buttons + separators, 26);
    EXPECT_EQ(f.Action(Cmd::Home)->toolTip(), QStringLiteral("Home"));
    EXPECT_EQ(f.Action(Cmd::Home)->statusTip(), QStringLiteral("Return to home position (root.)"));
    EXPECT_EQ(f.Action(Cmd::In)->shortcut(), QKeySequence(Qt::Key_Up));
    EXPECT_EQ(f.Action(Cmd::RotateRight)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_6));
    EXPECT_TRUE(f.statusBar()->isVisible());
    f.statusBar()->showMessage(QStringLiteral("Move upwards"));
    // Clearing a temporary message brings back the idle text "Ready", not an empty bar.
    f.statusBar()->clearMessage();
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Ready"));
}

TEST_F(MainFrameTest, CommandsFollowTheirHandlers)
{
    CMainFrame& f = Frame();
    // The enabled and checked states are only read back after this refresh, which asks each
    // command's handler.
    f.UpdateCommandStates();
    EXPECT_TRUE(f.Action(Cmd::Home)->isEnabled());
    // Back starts disabled while nothing has been moved yet. After Up raises the camera from y 5
    // to 6, Back becomes enabled.
    EXPECT_FALSE(f.Action(Cmd::Back)->isEnabled());
    EXPECT_TRUE(f.Action(Cmd::FormatDisk)->isEnabled());
    EXPECT_TRUE(f.Action(Cmd::Associate)->isEnabled());
    EXPECT_TRUE(f.Action(Cmd::LaunchApplication)->isEnabled());
    f.Action(Cmd::Up)->trigger();
    EXPECT_FLOAT_EQ(shownView->GetCamera().y, 6.0f);
    EXPECT_TRUE(f.Action(Cmd::Back)->isEnabled());
    f.Action(Cmd::VertScrollAsDepth)->trigger();
    EXPECT_TRUE(f.Action(Cmd::VertScrollAsDepth)->isChecked());
}

TEST_F(MainFrameTest, KeypadKeysTheShortcutsMissReachTheirCommands)
{
    // Qt matches the shortcuts of real X11 key events without the keypad modifier, so "Num+8"
    // never fires and the press reaches the view, which finds the command itself. With Num Lock
    // off the keypad sends arrows, which mean what the arrows mean.
    struct Case {
        Qt::Key key;
        // A pointer to member picks the one camera coordinate each key should change, so one loop
        // checks all eight keys.
        float Camera::*field;
        float expected;
    };
    // Every case starts from a default camera. Keypad 8 and 2 move y one step either side of 5.
    // Keypad 4 and 6 turn the heading 30 degrees either way. Up and Down set z to 32 and 48, and
    // Left and Right set x to 1 and 3.
    const Case cases[] = {
        {Qt::Key_8, &Camera::y, 6.0f},          {Qt::Key_2, &Camera::y, 4.0f},
        {Qt::Key_4, &Camera::heading, -30.0f},  {Qt::Key_6, &Camera::heading, 30.0f},
        {Qt::Key_Up, &Camera::z, 32.0f},         {Qt::Key_Down, &Camera::z, 48.0f},
        {Qt::Key_Left, &Camera::x, 1.0f},        {Qt::Key_Right, &Camera::x, 3.0f},
    };
    Frame();
    for (const Case& c : cases) {
        // The camera is reset so that no case depends on the one before it.
        shownView->GetCamera() = Camera();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::KeypadModifier);
        QApplication::sendEvent(shownView->Canvas(), &press);
        // The key's name is printed, so a failure shows which case broke.
        EXPECT_FLOAT_EQ(shownView->GetCamera().*c.field, c.expected) << QKeySequence(c.key).toString().toStdString();
    }
    // The digits off the keypad are no movement keys.
    shownView->GetCamera() = Camera();
    // The same key without the keypad modifier must leave y at its default of 5.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier);
    QApplication::sendEvent(shownView->Canvas(), &digit);
    EXPECT_FLOAT_EQ(shownView->GetCamera().y, 5.0f);
}

TEST_F(MainFrameTest, TheLaunchButtonAndTheAssociateCommandOpenTheirDialogs)
{
    // The script is made executable for its owner so that it can stand in the launch list as a
    // program.
    const std::string tool = config.MakeFileWith("bin/tool", "#!/bin/sh\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // PROGRAM0 gives the launch dialog's list its one entry, which is item 0 below.
    profile->WriteString("LAUNCH_LIST", "PROGRAM0", tool);
    // The variable holds only while `classes` lives, that is, for this test.
    const test::ScopedEnvironment classes({{"VIRLO_CLASSES", config / "classes.ini"}});
    CMainFrame& f = Frame();
    test::RecordingStarter recorder;
    // The recorder only notes each start, so pressing Launch runs nothing.
    shownView->SetProcessStarter(recorder);

    // The toolbar's button: the user picks the program and presses "Launch".
    QStringList titles;
    test::WhenModalShows<LaunchDialog>([&](LaunchDialog& dialog) {
        titles << dialog.windowTitle();
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_TRUE(list && list->count() > 0);
        // A real click on the centre of the first row selects it before Launch is pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        test::Click(dialog, "Launch");
    });
    auto* toolBar = f.findChild<QToolBar*>();
    // The toolbar's own button widget is clicked rather than the action being triggered, so the
    // button's wiring is tested too.
    QTest::mouseClick(toolBar->widgetForAction(f.Action(Cmd::LaunchApplication)), Qt::LeftButton);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, tool);

    test::WhenModalShows<AssociationsDialog>([&](AssociationsDialog& dialog) {
        titles << dialog.windowTitle();
        test::Click(dialog, "OK");
    });
    f.Action(Cmd::Associate)->trigger();
    // The order of titles shows that both dialogs came up, the launch dialog first.
    EXPECT_EQ(titles, QStringList({"Launch Program", "File Associations"}));
}

TEST_F(MainFrameTest, ClosingANormalWindowStoresItsPlace)
{
    CMainFrame& f = Frame();
    f.move(40, 60);
    f.resize(500, 400);
    f.close();
    // Only the stored width and height are compared, as RIGHT minus LEFT and BOTTOM minus TOP. The
    // absolute position is not checked.
    EXPECT_EQ(profile->ReadInt("LOCATION", "RIGHT", 0) - profile->ReadInt("LOCATION", "LEFT", 0), 500);
    EXPECT_EQ(profile->ReadInt("LOCATION", "BOTTOM", 0) - profile->ReadInt("LOCATION", "TOP", 0), 400);
}


TEST_F(MainFrameTest, CancelInTheConfirmationOptionsKeepsTheDeleteQuestion)
{
    // The view alone is enough here; no frame is built.
    CVirloView& v = Show();
    SettingsCommands commands(v, *profile);
    // The user unticks "Confirm File Deletions" and presses Cancel.
    SetConfirmationBox(commands, "Confirm File Deletions", false, "Cancel");
    EXPECT_EQ(v.GetSettings().fileDel, 1);
    // The default of -1 coming back shows that Cancel left the FILEDEL key unwritten.
    EXPECT_EQ(profile->ReadInt("OPTIONS", "FILEDEL", -1), -1); // nothing written

    // The next Delete still asks first; "No" keeps the file.
    FileEntry* one = doc->Tree().EntryAtPath(tree / "one.txt");
    ASSERT_NE(one, nullptr);
    // The entry's flag and the view's selection are both set, as a click would set them.
    one->selected = true;
    v.Selection().Add(*one);
    // The scripted answer No declines the deletion, so the file must still exist afterwards.
    prompter.script = {Prompter::Answer::No};
    v.OnCommand(Cmd::Delete);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, texts::kConfirmFilesDelete);
    EXPECT_EQ(prompter.shown[0].caption, texts::kCaptionConfirmation);
    EXPECT_TRUE(std::filesystem::exists(tree / "one.txt"));
}

TEST_F(MainFrameTest, TheIdleTextNamesTheWholeRootPath)
{
    CMainFrame& f = Frame();
    // Setting the source updates the idle text at once; no status refresh is needed before the
    // check.
    f.SetRootPathSource([] { return std::string("/home/ann/projects/site"); });
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Ready - /home/ann/projects/site"));
    f.statusBar()->showMessage(QStringLiteral("Move upwards"));
    f.statusBar()->clearMessage();
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Ready - /home/ann/projects/site"));

    // After a command showed another file system (Select Drive), the idle text names that one.
    f.SetRootPathSource([this] { return doc->RootPath(); });
    doc->SetRootPath("/media/stick");
    f.UpdateCommandStates();
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Ready - /media/stick"));
}

TEST_F(MainFrameTest, HelpStaysClearOfTheMenuBarAndOpensBesideAModalDialog)
{
    // The help file defines topics 10 and 65 as anchors named context10 and context65.
    const std::string help = config.MakeFileWith("VIRLO.HLP", "<a name=\"context10\"></a>Contents"
                                                                "<a name=\"context65\"></a>Files");
    CMainFrame& f = Frame(help);
    f.move(0, 0);
    f.resize(700, 500);
    f.ShowHelp(10);
    auto* main = f.findChild<HelpWindow*>();
    ASSERT_TRUE(main && main->isVisible());
    // The menu bar's rectangle is taken in global coordinates so that it can be compared with the
    // help window's frame geometry.
    const QRect menu(f.menuBar()->mapToGlobal(QPoint(0, 0)), f.menuBar()->size());
    EXPECT_FALSE(main->frameGeometry().intersects(menu)) << "the help covers the menu bar";

    // Help asked for while a modal dialog runs: a window of that dialog's own (a modal dialog
    // blocks every other window), beside it, gone with it.
    bool opened = false;
    {
        // The dialog is a child of the frame, so while it lives, a search of the frame's children
        // would also find the dialog's help window.
        QDialog dialog(&f);
        dialog.resize(300, 200);
        // A zero-time single shot runs once exec() has started the dialog's loop, so the dialog is
        // already the active modal widget when help is asked for.
        QTimer::singleShot(0, &dialog, [&] {
            f.ShowHelp(65);
            // Asking again while the dialog runs must reuse its window, as the count of one
            // checks.
            f.ShowHelp(30); // the same window again
            EXPECT_EQ(dialog.findChildren<HelpWindow*>().size(), 1);
            if (auto* fromDialog = dialog.findChild<HelpWindow*>()) {
                opened = fromDialog->isVisible();
                EXPECT_FALSE(fromDialog->frameGeometry().intersects(dialog.frameGeometry()));
                EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            }
            // Rejecting the dialog ends exec() so that the test can go on.
            dialog.reject();
        });
        dialog.exec();
    }
    EXPECT_TRUE(opened);
    // The dialog's help window was its child and went with it when the dialog was destroyed at the
    // end of the block. Only the frame's own window is left.
    EXPECT_EQ(f.findChildren<HelpWindow*>().size(), 1) << "the dialog's help went with it";
}

namespace {

// Commands a Part gives an enable rule; every other command of the menus and toolbar is always
// enabled.
const std::set<int> kEnabledByRule = {Cmd::Back, Cmd::Copy, Cmd::Move, Cmd::Delete};
// Commands still being built, with who builds them: shown disabled until they arrive. Remove a
// mark when its command lands.
const std::map<int, const char*> kStillBeingBuilt = {};

// The heading at the top of the help window's visible text.
QString TopHeading(HelpWindow& help)
{
    auto* browser = help.findChild<QTextBrowser*>();
    // The block under point (8, 8) of the browser is taken as the top heading. Without a browser
    // the result is an empty string.
    return browser ? browser->cursorForPosition(QPoint(8, 8)).block().text() : QString();
}

} // namespace

TEST_F(MainFrameTest, EveryCommandOfTheMenusAndToolbarIsEnabled)
{
    CMainFrame& f = Frame();
    f.UpdateCommandStates();
    // A set merges ids that appear on both the toolbar and a menu, so each is checked once.
    std::set<int> commands(ToolBarButtons().begin(), ToolBarButtons().end());
    for (const MenuInfo& menu : MenuBar())
        commands.insert(menu.items.begin(), menu.items.end());
    // Entries of 0 carry no command and are dropped here; the check of menus below excuses 0 the
    // same way.
    commands.erase(0);
    for (int id : commands) {
        // Commands with an enable rule depend on the view's state and are not expected to be
        // enabled here.
        if (kEnabledByRule.count(id))
            continue;
        const char* text = FindCommand(id)->menuText;
        // A listed command must still be disabled, and the failure message says to remove its
        // mark. With the map empty, every command is simply expected to be enabled.
        if (auto pending = kStillBeingBuilt.find(id); pending != kStillBeingBuilt.end())
            EXPECT_FALSE(f.Action(id)->isEnabled()) << text << " has arrived: remove its mark for " << pending->second;
        else
            EXPECT_TRUE(f.Action(id)->isEnabled()) << text;
    }
}

TEST_F(MainFrameTest, OptionsAndHelpCommandsOpenWhatTheirRowsSay)
{
    // The real help file is used because help rows compare real topic headings.
    CMainFrame& f = Frame(DataDirectory() + "VIRLO.HLP");
    struct Row {
        int id;
        QString opens; // a dialog's title, or the heading of a help topic
        bool help = false;
    };
    const std::vector<Row> rows = {
        {Cmd::Colors, "Change the Scene's Colors"},
        {Cmd::Confirmation, "Set View Options and Permissions"},
        {Cmd::DisplaySpeed, "Options To Speed Display"},
        {Cmd::Floor, "Set Properties of Directory Floor"},
        {Cmd::Font, "Font"},
        {Cmd::Layout, "Directory Layout Options"},
        {Cmd::Lighting, "Change the Scene's Lighting"},
        {Cmd::MovementOptions, "Set Movement Parameters"},
        {Cmd::Music, "Background Music"},
        {Cmd::SizingAndSpacing, "Change Sizes and Spacing"},
        {Cmd::Sound, "Sound File Selection"},
        {Cmd::HelpContents, "VIRLO Help Contents", true},
        {Cmd::BasicInformation, "Basic information", true},
        {Cmd::HelpMovement, "Movement", true},
        {Cmd::HelpFileOperations, "File operations", true},
        {Cmd::GraphicsCapabilities, "Graphics Card and Driver Capabilities"},
        {Cmd::Disclaimer, "Disclaimer"},
        {Cmd::About, "About virlo"},
    };
    std::set<int> covered;
    for (const Row& row : rows) {
        covered.insert(row.id);
        const char* text = FindCommand(row.id)->menuText;
        // An ASSERT stops the test at the first disabled command, since triggering it would prove
        // nothing.
        ASSERT_TRUE(f.Action(row.id)->isEnabled()) << text;
        QString opened;
        if (row.help) {
            f.Action(row.id)->trigger();
            auto* help = f.findChild<HelpWindow*>();
            // Waiting for the window to be exposed lets the browser lay out and scroll to the
            // topic before its top heading is read.
            ASSERT_TRUE(help && QTest::qWaitForWindowExposed(help)) << text;
            opened = TopHeading(*help);
        } else {
            // Any modal dialog has its title recorded and is rejected, which ends the triggered
            // command.
            test::WhenModalShows<QDialog>([&opened](QDialog& dialog) {
                opened = dialog.windowTitle();
                dialog.reject();
            });
            f.Action(row.id)->trigger();
        }
        EXPECT_EQ(opened.toStdString(), row.opens.toStdString()) << text;
    }
    // Indices 4 and 5 are Options and Help, following the menu order File, Drive, View, Movement,
    // Options, Help. A new command in these menus fails here until it gets a row.
    for (int menu : {4, 5}) // Options and Help
        for (int id : MenuBar()[menu].items)
            EXPECT_TRUE(id == 0 || covered.count(id)) << FindCommand(id)->menuText << " has no row";
}

TEST_F(MainFrameTest, GraphicsCapabilitiesDescribeThisDisplayAndTheViewsGl)
{
    CMainFrame& f = Frame();
    QStringList lines;
    bool sorted = true;
    test::WhenModalShows<GraphicsCapabilitiesDialog>([&](GraphicsCapabilitiesDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QLabel*>()->text().startsWith("This list shows which features your video card"));
        // Sorting must stay off, because the checks below depend on the dialog's own order, the
        // first three lines and the last.
        sorted = dialog.List()->isSortingEnabled();
        for (int i = 0; i < dialog.List()->count(); ++i)
            lines << dialog.List()->item(i)->text();
        test::ClickStandard(dialog, QDialogButtonBox::Ok);
    });
    f.Action(Cmd::GraphicsCapabilities)->trigger();

    EXPECT_FALSE(sorted);
    // The indexed checks below need the list to be long, and more than 60 lines are required.
    ASSERT_GT(lines.size(), 60);
    // The test display is a 24-bit true-colour X server: no colour table.
    EXPECT_EQ(lines[0], "The color resolution of in bits per pixel:  24");
    EXPECT_EQ(lines[1], "Number of color bits per pixel: 24");
    EXPECT_EQ(lines[2], "Number of color planes:  1");
    EXPECT_TRUE(lines.filter("color table").isEmpty());
    EXPECT_TRUE(lines.contains("Raster - This is a palette-based device: No"));
    EXPECT_TRUE(lines.contains("Raster - Capable of flood fills: No"));
    EXPECT_TRUE(lines.contains("Curves - Supports drawing ellipses: Yes"));
    EXPECT_TRUE(lines.contains("Text - Supports enumeration of vector fonts: Yes")) << "Liberation fonts";
    // The view's own GL: Mesa on the processor here, with the depth buffer the scene asked for.
    EXPECT_EQ(lines.filter(QRegularExpression("^OpenGL vendor: Mesa")).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression("^OpenGL renderer: llvmpipe")).size(), 1);
    EXPECT_TRUE(lines.contains("Depth buffer bits: 24")) << lines.filter("Depth").join(";").toStdString();
    EXPECT_TRUE(lines.contains("Double buffering: Yes"));
    EXPECT_EQ(lines.filter(QRegularExpression("^GLU version: 1\\.")).size(), 1);
    // The pattern accepts four or more digits with no leading zero, so the maximum texture size
    // must be at least 1000.
    EXPECT_EQ(lines.filter(QRegularExpression("^Maximum texture size: [1-9][0-9]{3,}$")).size(), 1);
    EXPECT_EQ(lines.back(), "Software rendering: Yes");
}

TEST_F(MainFrameTest, TickingTheTrashBoxSendsTheNextDeleteToTheTrash)
{
    CVirloView& v = Show();
    SettingsCommands commands(v, *profile);
    const std::string dataHome = config.MakeDir("data");
    // Pointing XDG_DATA_HOME at a fresh directory makes the trash land under `dataHome` for this
    // test only.
    const test::ScopedEnvironment trashHome({{"XDG_DATA_HOME", dataHome}});
    // Apply, unlike Cancel, stores the choice in both the view's settings and the profile, as the
    // two checks that follow show.
    SetConfirmationBox(commands, "Move deleted files to the Trash", true, "Apply");
    EXPECT_EQ(v.GetSettings().trash, 1);
    EXPECT_EQ(profile->ReadInt("OPTIONS", "TRASH", -1), 1);

    FileEntry* one = doc->Tree().EntryAtPath(tree / "one.txt");
    ASSERT_NE(one, nullptr);
    one->selected = true;
    v.Selection().Add(*one);
    prompter.script = {Prompter::Answer::Yes};
    v.OnCommand(Cmd::Delete);
    ASSERT_FALSE(prompter.shown.empty());
    // Once the trash is on, the question asked is the trash wording, not the deletion wording.
    EXPECT_EQ(prompter.shown[0].text, texts::kConfirmFilesTrash);
    EXPECT_FALSE(std::filesystem::exists(tree / "one.txt"));
    // The moved file and its .trashinfo record follow the freedesktop.org trash layout, with
    // files/ and info/ under Trash.
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/Trash/files/one.txt"));
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/Trash/info/one.txt.trashinfo"));
}
