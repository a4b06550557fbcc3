// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"
#include "CommandTable.h"
#include "RecordingStarter.h"
#include "SceneCanvas.h"
#include "ScopedEnvironment.h"
#include "ViewFixture.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <map>

using namespace virlo;

using ViewTest = test::ViewFixture;

TEST_F(ViewTest, AFreshViewShowsTheTreeWithItsThumbsInPlace)
{
    // The fresh camera stands at x 2, y 5, z 40. The horizontal bar shows x plus 100, and the
    // vertical bar shows 190.
    CVirloView& v = Show();
    EXPECT_EQ(v.GetScene().Size(), 3u); // the root and its two subdirectories
    EXPECT_EQ(v.HorizontalBar()->value(), 102);
    EXPECT_EQ(v.VerticalBar()->value(), 190);
    EXPECT_TRUE(v.IsCommandChecked(Cmd::VertScrollAsDepth) == false);
    // With the toggle on, the vertical bar shows depth, 140 for z 40, and the camera stays where
    // it is.
    v.OnCommand(Cmd::VertScrollAsDepth);
    EXPECT_TRUE(v.IsCommandChecked(Cmd::VertScrollAsDepth));
    EXPECT_EQ(v.VerticalBar()->value(), 140);
    EXPECT_FLOAT_EQ(v.GetCamera().z, 40.0f); // the toggle does not move the camera
    EXPECT_TRUE(v.Selection().driveSelected);
}

TEST_F(ViewTest, MovementCommandsMoveTheCameraAndEnableBack)
{
    CVirloView& v = Show();
    EXPECT_FALSE(v.IsCommandEnabled(Cmd::Back));
    // One Right step of the default movement 1.0 takes x from 2 to 3 and the bar from 102 to 103.
    // Back then returns x to 2 and disables itself again.
    v.OnCommand(Cmd::Right);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 3.0f);
    EXPECT_EQ(v.HorizontalBar()->value(), 103);
    EXPECT_TRUE(v.IsCommandEnabled(Cmd::Back));
    v.OnCommand(Cmd::Back);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 2.0f);
    EXPECT_FALSE(v.IsCommandEnabled(Cmd::Back));
    // BottomOfDirectory lowers the camera to y 0.2.
    v.OnCommand(Cmd::BottomOfDirectory);
    EXPECT_FLOAT_EQ(v.GetCamera().y, 0.2f);
    EXPECT_EQ(v.VerticalBar()->value(), 198);
}

TEST_F(ViewTest, ScrollBarsMoveTheCamera)
{
    CVirloView& v = Show();
    // A page step moves x by 5, from 2 to 7. One line up on the vertical bar raises y by 1 and
    // lowers the bar value by 2, from 190 to 188.
    v.HorizontalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 7.0f);
    EXPECT_EQ(v.HorizontalBar()->value(), 107);
    v.VerticalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FLOAT_EQ(v.GetCamera().y, 6.0f);
    EXPECT_EQ(v.VerticalBar()->value(), 188);
}

namespace {

// One notch of the mouse wheel over the middle of a bar; positive turns away from the user.
void Wheel(QScrollBar* bar, int notches)
{
    // The event is aimed at the bar's centre, with its global position mapped from the bar.
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    // 120 is one notch of angle delta in Qt. The pixel delta is left empty, so only the angle
    // counts.
    QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
}

} // namespace

TEST_F(ViewTest, TheWheelOverEachScrollBarMovesTheCamera)
{
    CVirloView& v = Show();
    // Each notch moves the camera by the system's wheel scroll lines, so the expectations are
    // built from that value rather than a fixed number.
    const int lines = QApplication::wheelScrollLines();
    Wheel(v.HorizontalBar(), -1); // towards the user: to the right
    EXPECT_FLOAT_EQ(v.GetCamera().x, 2.0f + lines);
    EXPECT_EQ(v.HorizontalBar()->value(), 102 + lines);
    Wheel(v.VerticalBar(), 1); // away from the user: upwards
    EXPECT_FLOAT_EQ(v.GetCamera().y, 5.0f + lines);
    // The vertical bar counts two per unit of height: with y at 5 + lines it shows 2 * (95 -
    // lines).
    EXPECT_EQ(v.VerticalBar()->value(), 2 * (95 - lines));
    // This is switched directly rather than through the command. The wheel then moves the camera
    // in depth, with forwards reducing z.
    v.SetVerticalAsDepth(true);
    Wheel(v.VerticalBar(), 1); // as depth: forwards
    EXPECT_FLOAT_EQ(v.GetCamera().z, 40.0f - lines);
    EXPECT_EQ(v.VerticalBar()->value(), 140 - lines);
}

TEST_F(ViewTest, EveryOtherWayOfMovingAThumbMovesTheCameraOrSnapsBack)
{
    CVirloView& v = Show();
    QScrollBar* bar = v.HorizontalBar();
    // "Scroll here" of the bar's context menu: a thumb let go there.
    bar->setSliderPosition(150);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 50.0f);
    EXPECT_FLOAT_EQ(v.GetCamera().z, 0.0f);
    EXPECT_EQ(bar->value(), 150);
    // "Left edge" moves nothing, so the thumb goes back to the camera.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 50.0f);
    EXPECT_EQ(bar->value(), 150);
    // A dragged thumb moves the camera only when it is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(120);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 50.0f);
    bar->setSliderDown(false);
    EXPECT_FLOAT_EQ(v.GetCamera().x, 20.0f);
    EXPECT_EQ(bar->value(), 120);
}

TEST_F(ViewTest, TravelMovesThePictureAndOpensTheDrawers)
{
    CVirloView& v = Show();
    const QImage before = v.Canvas()->GrabFrame();
    SceneObject* sub = nullptr;
    for (size_t i = 0; i < v.GetScene().Size(); ++i)
        if (v.GetScene().At(i).name == "sub")
            sub = &v.GetScene().At(i);
    ASSERT_NE(sub, nullptr);
    // Opening the entry and laying the scene out again rebuilds the scene objects, so the pointer
    // to sub is looked up again afterwards.
    doc->Tree().OpenEntry(sub->entry);
    v.LayOutAgain();
    for (size_t i = 0; i < v.GetScene().Size(); ++i)
        if (v.GetScene().At(i).name == "sub")
            sub = &v.GetScene().At(i);
    // The entry is kept before travelling because TravelTo lays the scene out again, after which
    // `sub` no longer points at a live object.
    FileEntry* subEntry = sub->entry;
    v.TravelTo(*sub); // lays the scene out again: `sub` is gone
    EXPECT_EQ(v.CurrentDirectory(), subEntry);
    EXPECT_LT(v.GetCamera().z, 40.0f);
    EXPECT_TRUE(v.GetScene().DrawersShown());
    const QImage after = v.Canvas()->GrabFrame();
    // Travelling changes the picture, so the frames before and after must differ.
    EXPECT_NE(before, after);
}

TEST_F(ViewTest, TheSelectedItemsListShowsTheIconOfTheAssociatedProgram)
{
    tree.MakeFile("picture.zzq", 1);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // A plain red icon is registered as the default icon of the zzqfile class, which .zzq maps to.
    ASSERT_TRUE(red.save(QString::fromStdString(config / "zzq.png")));
    ClassesStore store(config / "classes.ini");
    ASSERT_TRUE(store.SetDefaultValue(".zzq", "zzqfile"));
    ASSERT_TRUE(store.SetDefaultValue("zzqfile\\DefaultIcon", config / "zzq.png"));
    ::setenv("VIRLO_CLASSES", store.FilePath().c_str(), 1);
    CVirloView& v = Show();

    std::map<QString, QColor> centres; // list A's rows: the colour in the middle of each icon
    // The command runs the list as a modal dialog, so a timer polling every 50 ms plays the user:
    // it reads list A's icons and then accepts the dialog.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* list = dialog->findChild<QListWidget*>(QStringLiteral("allFiles")))
            for (int row = 0; row < list->count(); ++row) {
                const QPixmap icon = list->item(row)->data(Qt::DecorationRole).value<QPixmap>();
                // The key is the first space-separated word of each row's text, which is the file
                // name, and the value is the colour at the centre of the icon.
                centres[list->item(row)->text().section(QLatin1Char(' '), 0, 0)] =
                    icon.toImage().pixelColor(icon.width() / 2, icon.height() / 2);
            }
        dialog->accept();
    });
    user.start(50);
    v.OnCommand(Cmd::SelectedList);
    user.stop();
    ::unsetenv("VIRLO_CLASSES");
    // There are two rows, one per file of the root, and only picture.zzq gets the red icon.
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres[QStringLiteral("picture.zzq")], QColor(Qt::red));
    EXPECT_NE(centres[QStringLiteral("one.txt")], QColor(Qt::red)); // another type, another icon
}

TEST_F(ViewTest, ADefaultApplicationChosenOnTheDesktopMeanwhileOpensTheNextFile)
{
    // A desktop of its own over the system's MIME types: a viewer is the default for text, and
    // another program makes an editor the default meanwhile.
    const test::ScopedEnvironment desktop({
        {"XDG_CONFIG_HOME", config / "xdg-config"}, {"XDG_CONFIG_DIRS", config / "xdg-etc"},
        {"XDG_DATA_HOME", config / "xdg-data"},     {"XDG_DATA_DIRS", config / "xdg-system:/usr/local/share:/usr/share"},
        {"VIRLO_CLASSES", config / "classes.ini"}});
    // Writes a desktop entry for text/plain under a directory listed in XDG_DATA_DIRS, which
    // launches `program` with the file.
    const auto application = [&](const std::string& id, const std::string& program) {
        config.MakeFileWith("xdg-system/applications/" + id, "[Desktop Entry]\nType=Application\nName=" + id
                                                                 + "\nExec=" + program + " %f\nMimeType=text/plain;\n");
    };
    application("a-viewer.desktop", "/bin/true");
    config.MakeFileWith("xdg-config/mimeapps.list", "[Default Applications]\ntext/plain=a-viewer.desktop;\n");
    test::RecordingStarter starter;
    CVirloView& v = Show();
    // The recording starter stands in for real process starts, so the test can read each program
    // and its arguments.
    v.SetProcessStarter(starter);
    const FileEntry* one = doc->Tree().EntryAtPath(tree / "one.txt");
    ASSERT_NE(one, nullptr);
    // The first launch must use the viewer, /bin/true, which mimeapps.list names as the default.
    v.LaunchFile(one);

    application("b-editor.desktop", "/bin/echo");
    // The editor becomes the default by rewriting mimeapps.list between the two launches, as
    // another program would.
    config.MakeFileWith("xdg-config/mimeapps.list", "[Default Applications]\ntext/plain=b-editor.desktop;\n");
    QThread::msleep(1100); // the desktop is looked at again after a second
    v.LaunchFile(one);

    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[0].program, "/bin/true");
    EXPECT_EQ(starter.starts[1].program, "/bin/echo");
    // The second launch passes the file's full path as its only argument.
    EXPECT_EQ(starter.starts[1].arguments, (std::vector<std::string>{tree / "one.txt"}));
}
