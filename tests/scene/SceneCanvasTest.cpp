// SPDX-License-Identifier: GPL-3.0-or-later
#include "Camera.h"
#include "DriveTree.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "SceneCanvas.h"
#include "ScriptedPrompter.h"
#include "Settings.h"
#include "TempDir.h"

#include <QTest>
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
        const Viewpoint eye {camera.x, camera.y, camera.z, camera.heading};
        return mapping.Project(eye, x, y, z).toPoint();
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
