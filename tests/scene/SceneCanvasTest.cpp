// SPDX-License-Identifier: GPL-3.0-or-later
#include "Camera.h"
#include "DriveTree.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "SceneCanvas.h"
#include "ScriptedPrompter.h"
#include "Settings.h"
#include "TempDir.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

constexpr int kWidth = 640, kHeight = 480;

class SceneCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UseFlatColours(settings);
        for (int i = 0; i < 40; ++i)
            dir.MakeFile("f" + std::to_string(i));
        dir.MakeDir("sub");
        tree.ResetToRoot(dir.Path());
        scene.LayOutRows(tree, settings, nullptr);
        canvas.resize(kWidth, kHeight);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        canvas.RenderNow();
    }
    // Where a world point lands on the canvas, for the camera as it is.
    QPoint At(float x, float y, float z)
    {
        return mapping.Project(camera.Eye(), x, y, z).toPoint();
    }

    test::TempDir dir;
    DriveTree tree;
    Settings settings = Settings::Defaults("/nonexistent/");
    Camera camera;
    Scene scene;
    test::ScriptedPrompter prompter;
    SceneCanvas canvas {scene, settings, camera, prompter};
    test::OffscreenScene mapping {kWidth, kHeight};
};

QColor Of(const Color& c)
{
    return QColor::fromRgbF(c.r, c.g, c.b);
}

} // namespace

TEST_F(SceneCanvasTest, ShowsTheTreeFromTheStartPositionWithoutComplaint)
{
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(canvas.Font().Built());
    const QImage frame = canvas.GrabFrame();
    ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
    const QPoint root = At(0.5f, 0.3f, 4.0f);
    EXPECT_EQ(QColor(frame.pixel(root)).name(), Of(settings.selColor).name());
    EXPECT_EQ(QColor(frame.pixel(5, 5)).name(), QColor(Qt::black).name());
}

TEST_F(SceneCanvasTest, PicksTheObjectUnderAPixelAndFollowsTheCamera)
{
    const QPoint root = At(0.5f, 0.3f, 4.0f);
    EXPECT_EQ(canvas.Pick(root.x(), root.y()), scene.RootObject());
    EXPECT_EQ(canvas.Pick(5, 5), nullptr);
    // The frame survives the pick.
    EXPECT_EQ(QColor(canvas.GrabFrame().pixel(root)).name(), Of(settings.selColor).name());

    camera.x = 30; // the root box is now far to the left, out of sight
    canvas.RenderNow();
    EXPECT_EQ(canvas.Pick(root.x(), root.y()), nullptr);
}

TEST_F(SceneCanvasTest, RebuildsTheFontForANewStyle)
{
    settings.lineFonts = 1;
    canvas.RebuildFont();
    EXPECT_TRUE(canvas.Font().Built());
    EXPECT_TRUE(canvas.Font().Lines());
    settings.fontName = "DejaVu Sans";
    settings.lineFonts = 0;
    canvas.RebuildFont();
    EXPECT_FALSE(canvas.Font().Lines());
    EXPECT_FALSE(canvas.GrabFrame().isNull());
}

// What the X server shows in the canvas's place: the frame as drawn, the right way up, also after
// the canvas moved into another window (which makes its native window anew).
TEST_F(SceneCanvasTest, TheScreenShowsTheFrameAsDrawnAlsoAfterAMoveToAnotherWindow)
{
    // Other test programs share the display, and a window of theirs may lie over ours for a moment:
    // ours is raised and looked at again until the screen shows the frame or five seconds passed.
    const auto showsOnScreen = [](QWidget& widget, const QImage& frame) {
        return QTest::qWaitFor([&] {
            widget.window()->raise();
            QCoreApplication::processEvents();
            const QPoint corner = widget.mapToGlobal(QPoint(0, 0));
            const QImage shown =
                widget.screen()->grabWindow(0, corner.x(), corner.y(), widget.width(), widget.height()).toImage();
            return shown.size() == frame.size()
                   && shown.convertToFormat(QImage::Format_RGB32) == frame.convertToFormat(QImage::Format_RGB32);
        }, 5000);
    };
    EXPECT_TRUE(showsOnScreen(canvas, canvas.GrabFrame()));

    QWidget other;
    other.resize(kWidth + 40, kHeight + 40);
    canvas.setParent(&other);
    // Back to the fixture before `other` goes, also when an assertion ends the test early.
    const auto giveBack = qScopeGuard([&] { canvas.setParent(nullptr); });
    canvas.move(20, 20);
    canvas.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.windowHandle() && canvas.windowHandle()->isExposed(); }));
    camera.x = 1; // another picture than before
    const QImage frame = canvas.GrabFrame();
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(showsOnScreen(canvas, frame));
    const QPoint root = At(0.5f, 0.3f, 4.0f);
    EXPECT_EQ(canvas.Pick(root.x(), root.y()), scene.RootObject());
}
