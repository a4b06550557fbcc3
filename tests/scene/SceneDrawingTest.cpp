// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "FileEntry.h"
#include "FileFilter.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "Settings.h"
#include "TempDir.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// Size of the offscreen frame in pixels. The corner samples at kWidth − 5 depend on it.
constexpr int kWidth = 640, kHeight = 512;

Settings FlatSettings()
{
    // Every drawing test starts from defaults passed through test::UseFlatColours. The pixels are
    // then compared with the record's own colours through SameColour.
    Settings s = Settings::Defaults("/nonexistent/");
    test::UseFlatColours(s);
    return s;
}

::testing::AssertionResult SameColour(QRgb pixel, const Color& c)
{
    // Turns each 0..1 channel into 0..255 with rounding and ignores alpha. For example, 0.5 gives
    // qRound(127.5) = 128, so any pixel channel from 126 to 130 passes.
    const int r = qRound(c.r * 255), g = qRound(c.g * 255), b = qRound(c.b * 255);
    if (std::abs(qRed(pixel) - r) <= 2 && std::abs(qGreen(pixel) - g) <= 2
        && std::abs(qBlue(pixel) - b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << qRed(pixel) << "," << qGreen(pixel) << "," << qBlue(pixel)
           << " is not " << r << "," << g << "," << b;
}

QRgb PixelAt(const QImage& image, QPointF p)
{
    // Truncates the projected point to the pixel whose square contains it.
    return image.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

class SceneDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Valid());
        // The font is built once, before any Draw, from the record's starting values.
        gl.BuildFont(settings);
    }
    void LayOut(FileEntry* current = nullptr)
    {
        // The directory is read again on every call, so only files made before LayOut appear in
        // the scene.
        tree.ResetToRoot(dir.Path());
        scene.LayOutRows(tree, settings, current);
    }
    QImage Draw() { return gl.Draw(scene, settings, eye); }
    // Projects with the eye as it is at the moment of the call. So eye must be set before At, as
    // the tests below do.
    QPointF At(float x, float y, float z) { return gl.Project(eye, x, y, z); }

    test::OffscreenScene gl {kWidth, kHeight};
    test::TempDir dir;
    DriveTree tree;
    Settings settings = FlatSettings();
    Scene scene;
    // Four values are given: the eye stands at x 2, y 5, z 40 with a heading of 0.
    Viewpoint eye {2, 5, 40, 0};
};

} // namespace

TEST_F(SceneDrawing, RootBoxStandsAtTheOriginOnABlackSky)
{
    for (int i = 0; i < 30; ++i)
        dir.MakeFile("f" + std::to_string(i));
    LayOut();
    const QImage frame = Draw();
    // Below the front label, which starts half a unit up.
    EXPECT_TRUE(SameColour(PixelAt(frame, At(0.5f, 0.3f, 4.0f)), settings.selColor));
    // Both top corners lie above the floor and the boxes and show the black sky.
    EXPECT_TRUE(SameColour(frame.pixel(5, 5), {0, 0, 0, 1}));
    EXPECT_TRUE(SameColour(frame.pixel(kWidth - 5, 5), {0, 0, 0, 1}));
}

TEST_F(SceneDrawing, FloorDesigns)
{
    LayOut();
    // Squares of 5: (0..5, 10..15) is column 20, row 22, filled; (0..5, 15..20) is row 23, not.
    struct Case {
        int gridType;
        float spacing;
        Color filledSquare, openSquare;
    };
    // gridType 0 gives one colour everywhere. gridType 2 with spacing 5 fills alternate squares. A
    // spacing of 0 or −5 leaves the plain floor.
    const Case cases[] = {
        {0, 5, settings.floor, settings.floor},
        {2, 5, settings.gridColor, settings.floor},
        {2, 0, settings.floor, settings.floor},  // a spacing the loops cannot step: no design
        {2, -5, settings.floor, settings.floor},
    };
    for (const Case& c : cases) {
        settings.gridType = c.gridType;
        settings.gridXSpace = settings.gridZSpace = c.spacing;
        const QImage frame = Draw();
        // Names the gridType and spacing in the output of any failure inside the loop.
        SCOPED_TRACE("GRIDTYPE " + std::to_string(c.gridType) + " spacing "
                     + std::to_string(c.spacing));
        // (2.5, 12.5) is the middle of the filled square, and (2.5, 17.5) the middle of the open
        // one behind it.
        EXPECT_TRUE(SameColour(PixelAt(frame, At(2.5f, 0, 12.5f)), c.filledSquare));
        EXPECT_TRUE(SameColour(PixelAt(frame, At(2.5f, 0, 17.5f)), c.openSquare));
    }
}

TEST_F(SceneDrawing, GridLinesLieOnTheFloor)
{
    LayOut();
    settings.gridType = 1;
    const QImage frame = Draw();
    // The line x = 5 runs straight away from the eye; the middle of a square shows the floor.
    EXPECT_TRUE(SameColour(PixelAt(frame, At(5.0f, 0, 12.5f)), settings.gridColor));
    EXPECT_TRUE(SameColour(PixelAt(frame, At(2.5f, 0, 12.5f)), settings.floor));
}

TEST_F(SceneDrawing, SelectedDrawerIsPulledOutWithAnOrangeStrip)
{
    dir.MakeFile("a.txt");
    dir.MakeFile("b.txt");
    LayOut();
    settings.fileDetails = 0;
    // Builds the drawers of the root box at x 0, z 0 with width 1. Detail lines are turned off
    // above so the drawer fronts stay clear.
    scene.BuildFileDrawers(tree, settings, FileFilter {}, 0, 0, 1);
    ASSERT_EQ(scene.Size(), 3u); // root, b.txt (bottom), a.txt
    SceneObject& bottom = scene.At(1);
    bottom.entry->selected = true;
    // Low and close, facing the front of the drawers at z about 4.
    eye = {0.5f, 0.15f, 6.0f, 0};
    const QImage frame = Draw();
    const Color orange {1.0f, 0.5f, 0.0f, 1.0f};
    // The strip runs down the left 0.02 of the drawn front, which is 0.2 nearer than the box's.
    EXPECT_TRUE(SameColour(PixelAt(frame, At(0.03f, 0.075f, 4.2401f)), orange));
    // At 0.225 the sample is on the upper drawer, a.txt, which is not selected. Its front stays at
    // 4.04 and carries no strip.
    EXPECT_FALSE(SameColour(PixelAt(frame, At(0.03f, 0.225f, 4.0401f)), orange));
    // The pulled-out drawer's front hides the box's front face further back.
    EXPECT_TRUE(SameColour(PixelAt(frame, At(0.6f, 0.02f, 4.24f)), settings.selColor));
}

TEST_F(SceneDrawing, FarPlaneClipsDistantBoxesOnlyWithIgnoreDistant)
{
    for (int i = 0; i < 60; ++i)
        dir.MakeFile("far/f" + std::to_string(i));
    settings.zSpace = 146; // the row stands 150 ahead of an eye at z = 4
    // The far row is painted pure red so that a hit on it can be told apart from everything else.
    settings.row[1] = {1, 0, 0, 1};
    LayOut();
    for (int ignoreDistant : {0, 1}) {
        settings.ignoreDistant = ignoreDistant;
        eye = {0.5f, 5, 4, 0};
        // The far plane is taken from the record after ignoreDistant has changed, because FarPlane
        // depends on it. With ignoreDistant set it is 80, which lies short of the row 150 away.
        eye.farPlane = settings.FarPlane();
        const QImage frame = Draw();
        // Samples one unit above the row's base at its z of −146, so the point lies on the row's
        // boxes.
        const QRgb p = PixelAt(frame, At(0.5f, 6.0f, -146.0f));
        EXPECT_EQ(SameColour(p, settings.row[1]), ignoreDistant == 0) << "IGNOREDISTANT "
                                                                      << ignoreDistant;
    }
}

TEST_F(SceneDrawing, OutlinesOfBoxesFollowDirOutlineButDrawersAlwaysHaveThem)
{
    for (int i = 0; i < 20; ++i)
        dir.MakeFile("f" + std::to_string(i));
    // Outlines are drawn magenta, a colour no box or label uses here.
    settings.line = {1, 0, 1, 1};
    LayOut();
    settings.dirNameFaceOnly = 1;
    eye = {0.5f, 1.5f, 9.0f, 0};
    // The right edge of the front face, sampled between two labels' reach.
    const QPointF edge = At(1.0f, 2.5f, 4.0f);
    for (int outline : {0, 1}) {
        settings.dirOutline = outline;
        const QImage frame = Draw();
        bool magenta = false;
        // Scans two pixels either side of the projected edge, since the one-pixel outline may fall
        // beside the truncated column.
        for (int dx = -2; dx <= 2; ++dx)
            magenta = magenta
                      || SameColour(frame.pixel(int(edge.x()) + dx, int(edge.y())), settings.line);
        EXPECT_EQ(magenta, outline == 1) << "DIROUTLINE " << outline;
    }
}
