// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"
#include "CommandTable.h"
#include "DetachedProcessStarter.h"
#include "FileOpsTexts.h"
#include "HelpWindow.h"
#include "SceneCanvas.h"
#include "SettingsCommands.h"
#include "ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

using namespace virlo;

namespace {

class MainFrameTest : public test::ViewFixture {
protected:
    CMainFrame& Frame(const std::string& helpFile = "/nonexistent/VIRLO.HLP")
    {
        frame = std::make_unique<CMainFrame>(*profile, prompter, starter, false, helpFile);
        CVirloView& shown = Show();
        frame->SetView(&shown, &shown);
        shownView = view.release(); // the frame owns its central widget
        frame->show();
        return *frame;
    }
    DetachedProcessStarter starter;
    std::unique_ptr<CMainFrame> frame;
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
    EXPECT_EQ(buttons, 21);
    EXPECT_EQ(buttons + separators, 26);
    EXPECT_EQ(f.Action(Cmd::Home)->toolTip(), QStringLiteral("Home"));
    EXPECT_EQ(f.Action(Cmd::Home)->statusTip(), QStringLiteral("Return to home position (root.)"));
    EXPECT_EQ(f.Action(Cmd::In)->shortcut(), QKeySequence(Qt::Key_Up));
    EXPECT_EQ(f.Action(Cmd::RotateRight)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_6));
    EXPECT_TRUE(f.statusBar()->isVisible());
    f.statusBar()->showMessage(QStringLiteral("Move upwards"));
    f.statusBar()->clearMessage();
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Ready"));
}

TEST_F(MainFrameTest, CommandsFollowTheirHandlers)
{
    CMainFrame& f = Frame();
    f.UpdateCommandStates();
    EXPECT_TRUE(f.Action(Cmd::Home)->isEnabled());
    EXPECT_FALSE(f.Action(Cmd::Back)->isEnabled());
    EXPECT_FALSE(f.Action(Cmd::ConnectNetworkDrive)->isEnabled()); // nobody handles it yet
    EXPECT_TRUE(f.Action(Cmd::FormatDisk)->isEnabled());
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
        float Camera::*field;
        float expected;
    };
    const Case cases[] = {
        {Qt::Key_8, &Camera::y, 6.0f},          {Qt::Key_2, &Camera::y, 4.0f},
        {Qt::Key_4, &Camera::heading, -30.0f},  {Qt::Key_6, &Camera::heading, 30.0f},
        {Qt::Key_Up, &Camera::z, 32.0f},         {Qt::Key_Down, &Camera::z, 48.0f},
        {Qt::Key_Left, &Camera::x, 1.0f},        {Qt::Key_Right, &Camera::x, 3.0f},
    };
    Frame();
    for (const Case& c : cases) {
        shownView->GetCamera() = Camera();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::KeypadModifier);
        QApplication::sendEvent(shownView->Canvas(), &press);
        EXPECT_FLOAT_EQ(shownView->GetCamera().*c.field, c.expected) << QKeySequence(c.key).toString().toStdString();
    }
    // The digits off the keypad are no movement keys.
    shownView->GetCamera() = Camera();
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier);
    QApplication::sendEvent(shownView->Canvas(), &digit);
    EXPECT_FLOAT_EQ(shownView->GetCamera().y, 5.0f);
}

TEST_F(MainFrameTest, ClosingANormalWindowStoresItsPlace)
{
    CMainFrame& f = Frame();
    f.move(40, 60);
    f.resize(500, 400);
    f.close();
    EXPECT_EQ(profile->ReadInt("LOCATION", "RIGHT", 0) - profile->ReadInt("LOCATION", "LEFT", 0), 500);
    EXPECT_EQ(profile->ReadInt("LOCATION", "BOTTOM", 0) - profile->ReadInt("LOCATION", "TOP", 0), 400);
}


TEST_F(MainFrameTest, CancelInTheConfirmationOptionsKeepsTheDeleteQuestion)
{
    CVirloView& v = Show();
    SettingsCommands commands(v, *profile);
    // The user unticks "Confirm File Deletions" and presses Cancel.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (auto* box : dialog->findChildren<QCheckBox*>())
            if (box->text() == QStringLiteral("Confirm File Deletions"))
                box->setChecked(false);
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Cancel"))
                button->click();
    });
    user.start(50);
    commands.OnCommand(Cmd::Confirmation);
    user.stop();
    EXPECT_EQ(v.GetSettings().fileDel, 1);
    EXPECT_EQ(profile->ReadInt("OPTIONS", "FILEDEL", -1), -1); // nothing written

    // The next Delete still asks first; "No" keeps the file.
    FileEntry* one = doc->Tree().EntryAtPath(tree / "one.txt");
    ASSERT_NE(one, nullptr);
    one->selected = true;
    v.Selection().Add(*one);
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
    const std::string help = config.MakeFileWith("VIRLO.HLP", "<a name=\"context10\"></a>Contents"
                                                                "<a name=\"context65\"></a>Files");
    CMainFrame& f = Frame(help);
    f.move(0, 0);
    f.resize(700, 500);
    f.ShowHelp(10);
    auto* main = f.findChild<HelpWindow*>();
    ASSERT_TRUE(main && main->isVisible());
    const QRect menu(f.menuBar()->mapToGlobal(QPoint(0, 0)), f.menuBar()->size());
    EXPECT_FALSE(main->frameGeometry().intersects(menu)) << "the help covers the menu bar";

    // Help asked for while a modal dialog runs: a window of that dialog's own (a modal dialog
    // blocks every other window), beside it, gone with it.
    bool opened = false;
    {
        QDialog dialog(&f);
        dialog.resize(300, 200);
        QTimer::singleShot(0, &dialog, [&] {
            f.ShowHelp(65);
            f.ShowHelp(30); // the same window again
            EXPECT_EQ(dialog.findChildren<HelpWindow*>().size(), 1);
            if (auto* fromDialog = dialog.findChild<HelpWindow*>()) {
                opened = fromDialog->isVisible();
                EXPECT_FALSE(fromDialog->frameGeometry().intersects(dialog.frameGeometry()));
                EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            }
            dialog.reject();
        });
        dialog.exec();
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(f.findChildren<HelpWindow*>().size(), 1) << "the dialog's help went with it";
}
