// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "DrawerCursors.h"
#include "KeyStateFilter.h"
#include "MouseInteraction.h"
#include "PathFunctions.h"
#include "SceneCanvas.h"
#include "ViewFixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <set>

using namespace virlo;

namespace {

class MouseTest : public test::ViewFixture {
protected:
    SceneCanvas* Canvas() { return view->Canvas(); }

    QImage CursorImage() { return Canvas()->cursor().bitmap().toImage(); }

    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers m)
    {
        QMouseEvent event(type, at, Canvas()->mapToGlobal(at), button, buttons, m);
        QApplication::sendEvent(Canvas(), &event);
    }
};

} // namespace

TEST_F(MouseTest, ClickingABoxOpensItsRowAndTheRootBoxCutsTheTreeBack)
{
    tree.MakeFile("sub/deeper/x.txt", 1);
    Show();
    Click("sub");
    EXPECT_EQ(doc->Tree().NodeCount(), 2u);
    ASSERT_NE(Named("deeper"), nullptr); // the next row
    EXPECT_EQ(view->CurrentDirectory(), Named("sub")->entry);
    Click(FileNameOfPath(doc->RootPath())); // the root box carries the root's own name
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(view->CurrentDirectory(), nullptr);
    EXPECT_EQ(Named("deeper"), nullptr);
}

TEST_F(MouseTest, ADotDirectoryIsABoxWithHiddenAndOpensLikeAnyOther)
{
    tree.MakeFile(".config/app/settings", 1);
    Show();
    EXPECT_EQ(Named(".config"), nullptr); // HIDDEN 0: no box
    view.reset();
    profile->WriteInt("OPTIONS", "HIDDEN", 1);
    Show();
    Click(".config");
    ASSERT_EQ(doc->Tree().NodeCount(), 2u);
    EXPECT_EQ(doc->Tree().Last()->path, tree / ".config");
    EXPECT_EQ(view->CurrentDirectory(), Named(".config")->entry);
    EXPECT_NE(Named("app"), nullptr); // its own subdirectory stands in the next row
}

TEST_F(MouseTest, DrawerClicksSelectAndDeselect)
{
    Show();
    OpenSubDrawers();
    FileEntry* a = Named("a.txt")->entry;
    Click("a.txt", Qt::ControlModifier); // Ctrl on an unselected drawer selects it
    EXPECT_TRUE(a->selected);
    EXPECT_EQ(view->Selection().FileCount(), 1);
    Click("a.txt", Qt::ControlModifier); // ... and keeps a selected one selected
    EXPECT_TRUE(a->selected);
    Click("a.txt"); // a plain click on a selected drawer deselects it
    EXPECT_FALSE(a->selected);
    EXPECT_EQ(view->Selection().FileCount(), 0);
    Click("b.txt");
    EXPECT_EQ(view->Selection().paths, std::vector<std::string> {tree / "sub/b.txt"});
}

TEST_F(MouseTest, ShiftClickAddsTheRangeBetweenSelectedDrawers)
{
    tree.MakeFile("sub/c.txt", 3);
    tree.MakeFile("sub/d.txt", 4);
    Show();
    OpenSubDrawers();
    Click("a.txt");
    Click("d.txt", Qt::ShiftModifier);
    EXPECT_EQ(view->Selection().FileCount(), 4);
    EXPECT_TRUE(Named("b.txt")->entry->selected);
    EXPECT_TRUE(Named("c.txt")->entry->selected);
}

TEST_F(MouseTest, CtrlReleaseOnAnotherBoxCopiesAfterTheQuestion)
{
    Show();
    OpenSubDrawers();
    Click("a.txt");
    // Press on the drawer with Ctrl, release over the box of "other".
    const QPoint from = At("a.txt");
    view->OnCommand(Cmd::Home); // the whole tree in sight again
    const QPoint to = At("other");
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::ControlModifier, from);
    prompter.script = {Prompter::Answer::Ok};
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::ControlModifier, to);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Are you sure that you want to copy the selected files to: other");
    EXPECT_EQ(prompter.shown[0].caption, "Copy Confirmation (turn off in Options menu)");
    EXPECT_TRUE(std::filesystem::exists(tree / "other/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(tree / "sub/a.txt"));
    EXPECT_EQ(view->Selection().FileCount(), 0);
}

TEST_F(MouseTest, CancellingTheMoveStillClearsTheSelection)
{
    Show();
    OpenSubDrawers();
    Click("b.txt");
    view->OnCommand(Cmd::Home);
    prompter.script = {Prompter::Answer::Cancel};
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::ShiftModifier, At("other"));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::ShiftModifier, At("other"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "Move Confirmation (turn off in Options menu)");
    EXPECT_TRUE(std::filesystem::exists(tree / "sub/b.txt"));
    EXPECT_FALSE(std::filesystem::exists(tree / "other/b.txt"));
    EXPECT_EQ(view->Selection().FileCount(), 0);
}

TEST_F(MouseTest, RightDragFliesAndShiftRaises)
{
    Show();
    const QPoint start(Canvas()->width() / 2, Canvas()->height() / 2);
    const QPoint half(start.x(), start.y() - Canvas()->height() / 2);
    SendMouse(QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(view->Mouse().InRightFlight());
    SendMouse(QEvent::MouseMove, half, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_NEAR(view->GetCamera().z, 15.0f, 1e-3);
    SendMouse(QEvent::MouseMove, half, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_NEAR(view->GetCamera().y, 30.0f, 1e-3);
    SendMouse(QEvent::MouseButtonRelease, half, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(view->Mouse().InRightFlight());
}

TEST_F(MouseTest, DoubleClickDuringAFlightIsIgnored)
{
    profile->WriteInt("SIZES", "ANIMATION", 2);
    Show();
    Click("sub");
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    ASSERT_TRUE(view->Traveller().IsFlying());
    const size_t history = view->History().Count();
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, At("other"));
    EXPECT_EQ(view->History().Count(), history);
}

TEST_F(MouseTest, CursorFollowsTheNumberOfSelectedFiles)
{
    tree.MakeFile("sub/c.txt", 3);
    Show();
    OpenSubDrawers();
    QTest::keyPress(Canvas(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::ArrowCursor); // nothing selected: unchanged
    QTest::keyRelease(Canvas(), Qt::Key_Control);
    Click("a.txt");
    ASSERT_EQ(view->Selection().FileCount(), 1);
    QTest::keyPress(Canvas(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::BitmapCursor);
    const QPixmap one = Canvas()->cursor().bitmap().isNull() ? QPixmap() : QPixmap::fromImage(Canvas()->cursor().bitmap().toImage());
    QTest::keyRelease(Canvas(), Qt::Key_Control);
    Click("c.txt");
    QTest::keyPress(Canvas(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Canvas()->cursor().hotSpot(), QPoint(4, 4));
    EXPECT_NE(QPixmap::fromImage(Canvas()->cursor().bitmap().toImage()).toImage(), one.toImage());
}

TEST_F(MouseTest, CtrlRightClickOpensTheInformationDialogOfWhatItHits)
{
    Show();
    // Whatever dialog comes up is noted and cancelled.
    QStringList titles;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            titles << modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    closer.start(50);
    SendMouse(QEvent::MouseButtonPress, At("sub"), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(titles, QStringList {QStringLiteral("Directory Information")});
    // The directory was opened for the dialog and stays open though it was cancelled.
    EXPECT_EQ(doc->Tree().NodeCount(), 2u);
    EXPECT_EQ(view->CurrentDirectory(), Named("sub")->entry);
    EXPECT_FALSE(view->Mouse().InRightFlight());

    OpenSubDrawers();
    titles.clear();
    SendMouse(QEvent::MouseButtonPress, At("a.txt"), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(titles, QStringList {QStringLiteral("File Information")});
}

TEST_F(MouseTest, TheCursorFollowsTheSelectionWhileCtrlIsHeld)
{
    tree.MakeFile("sub/c.txt", 3);
    Show();
    OpenSubDrawers();
    QTest::keyPress(Canvas(), Qt::Key_Control, Qt::ControlModifier);
    Click("a.txt", Qt::ControlModifier);
    EXPECT_EQ(CursorImage(), OneDrawerCursor().bitmap().toImage());
    Click("b.txt", Qt::ControlModifier); // a second file while Ctrl stays down
    EXPECT_EQ(CursorImage(), TwoDrawersCursor().bitmap().toImage());
    keys.Set(KeyState::Key::Control, true);
    view->OnCommand(Cmd::ClearFileDetails); // the selection goes while Ctrl is still down
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::ArrowCursor);
    keys.Set(KeyState::Key::Control, false);
    QTest::keyRelease(Canvas(), Qt::Key_Control);
}

TEST_F(MouseTest, EnterAfterTheParentLinkFliesToTheRootSafely)
{
    // Travel into "sub", click its parent link (the root), move away, then Enter flies to the
    // root box: the tree is cut to the root on the way and nothing may point into the cut part.
    tree.MakeFile("sub/deeper/x.txt", 1);
    Show();
    OpenSubDrawers();
    Click(Scene::kParentLinkName);
    ASSERT_EQ(view->CurrentDirectory(), nullptr);
    view->OnCommand(Cmd::Out);
    view->GetSettings().animation = 1;
    QTest::keyClick(Canvas(), Qt::Key_Return);
    ASSERT_TRUE(view->Traveller().IsFlying());
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(Named("deeper"), nullptr);
    ExpectEveryObjectInTheTree();
    EXPECT_TRUE(view->Selection().driveSelected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->Traveller().IsFlying(); }, 3000));
    ExpectEveryObjectInTheTree();
    EXPECT_NE(view->GetScene().FindFileByName("one.txt"), nullptr); // the root's drawers
    // "sub" no longer counts as opened: a click opens it again.
    Click("sub");
    EXPECT_NE(Named("deeper"), nullptr);
}

TEST_F(MouseTest, TheInformationDialogOfAnOpenedDirectoryLaysTheSceneOutFirst)
{
    // Opening the directory for its dialog reads it anew and lets go of the records the row below
    // it stood for (new ones often take their addresses): the scene is laid out again before the
    // dialog's wait lets the view repaint, so it shows what was read.
    tree.MakeFile("sub/deeper/x.txt", 1);
    Show();
    Click("sub");
    tree.MakeDir("sub/newer");
    bool newerUnderTheDialog = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = static_cast<QDialog*>(QApplication::activeModalWidget())) {
            ExpectEveryObjectInTheTree();
            newerUnderTheDialog = Named("newer") != nullptr;
            modal->reject();
        }
    });
    closer.start(50);
    SendMouse(QEvent::MouseButtonPress, At("sub"), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(newerUnderTheDialog);
    ExpectEveryObjectInTheTree();
}

TEST_F(MouseTest, AFastFlightArrivesInASecondOnTheRealClock)
{
    profile->WriteInt("SIZES", "ANIMATION", 1);
    Show();
    Click("sub");
    const float startZ = view->GetCamera().z;
    QElapsedTimer wall;
    wall.start();
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    ASSERT_TRUE(view->Traveller().IsFlying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetCamera().z != startZ; }, 1000)) << "the camera never moved";
    EXPECT_FALSE(view->GetScene().DrawersShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetScene().DrawersShown(); }, 3000));
    EXPECT_GE(wall.elapsed(), 950);
    EXPECT_FALSE(view->Traveller().IsFlying());
}

TEST_F(MouseTest, EscapeTappedThroughTheKeyEventsStopsAFlight)
{
    // The program's own key filter feeds the key state, as in the running program.
    KeyStateFilter filter(keys);
    qApp->installEventFilter(&filter);
    profile->WriteInt("SIZES", "ANIMATION", 2);
    Show();
    Click("sub");
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    ASSERT_TRUE(view->Traveller().IsFlying());
    QTest::qWait(200);
    QTest::keyClick(Canvas(), Qt::Key_Escape); // pressed and released before the next tick
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->Traveller().IsFlying(); }, 500));
    const Camera stopped = view->GetCamera();
    QTest::qWait(300);
    EXPECT_EQ(view->GetCamera().z, stopped.z);
    EXPECT_FALSE(view->GetScene().DrawersShown());
    qApp->removeEventFilter(&filter);
}

TEST_F(MouseTest, AnEscapeThatClosedADialogDoesNotStopTheNextFlight)
{
    // The dialog closes on the press; its release goes nowhere, as when no window takes the focus.
    KeyStateFilter filter(keys);
    qApp->installEventFilter(&filter);
    profile->WriteInt("SIZES", "ANIMATION", 2);
    Show();
    QDialog dialog(view.get());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::keyPress(&dialog, Qt::Key_Escape);
    ASSERT_FALSE(dialog.isVisible());
    QApplication::setActiveWindow(view->window()); // as the platform hands the focus back
    Click("sub");
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    ASSERT_TRUE(view->Traveller().IsFlying());
    QTest::qWait(300); // a few ticks
    EXPECT_TRUE(view->Traveller().IsFlying());
    qApp->removeEventFilter(&filter);
}
