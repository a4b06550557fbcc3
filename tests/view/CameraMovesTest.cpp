// SPDX-License-Identifier: GPL-3.0-or-later
#include "Camera.h"
#include "CameraMoves.h"
#include "DirectoryNode.h"
#include "PositionHistory.h"
#include "Settings.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace virlo;

TEST(CameraMoves, RotationWrapsAtHalfTurn)
{
    struct Case {
        float from;
        bool right;
        float expected;
    };
    // A heading that passes ±180 wraps by a full turn, e.g. 170 + 30 = 200 becomes -160, while a
    // result of exactly 180 or -180 is kept as it is.
    const Case cases[] = {{170, true, -160}, {-170, false, 160}, {150, true, 180}, {-150, false, -180},
                          {0, true, 30}, {0, false, -30}};
    for (const Case& c : cases) {
        Camera cam;
        cam.heading = c.from;
        c.right ? CameraMoves::RotateRight(cam, 30) : CameraMoves::RotateLeft(cam, 30);
        EXPECT_FLOAT_EQ(cam.heading, c.expected) << c.from << (c.right ? " right" : " left");
    }
}

TEST(CameraMoves, UpHasNoLimitDownStopsAboveTheFloor)
{
    Camera cam;
    cam.y = 0.5f;
    // Going down by 1 from 0.5 would give -0.5; the camera stops at 0.2 instead.
    CameraMoves::Down(cam, 1.0f);
    EXPECT_FLOAT_EQ(cam.y, 0.2f);
    cam.y = 500.0f;
    CameraMoves::Up(cam, 1.0f);
    EXPECT_FLOAT_EQ(cam.y, 501.0f);
}

TEST(CameraMoves, SidewaysAndForwardFollowTheHeading)
{
    Camera cam;
    cam.heading = 90.0f;
    CameraMoves::Left(cam, 1.0f);
    EXPECT_NEAR(cam.x, 2.0f, 1e-5);
    EXPECT_NEAR(cam.z, 39.0f, 1e-5);
    // At heading 90, In moves along +x (x from 2 to 10, z unchanged); at heading 0, Out moves
    // along +z (39 to 47) and Right along +x (10 to 12).
    CameraMoves::In(cam, 8.0f);
    EXPECT_NEAR(cam.x, 10.0f, 1e-5);
    EXPECT_NEAR(cam.z, 39.0f, 1e-5);
    cam.heading = 0.0f;
    CameraMoves::Out(cam, 8.0f);
    EXPECT_NEAR(cam.z, 47.0f, 1e-5);
    CameraMoves::Right(cam, 2.0f);
    EXPECT_NEAR(cam.x, 12.0f, 1e-5);
}

TEST(CameraMoves, HomeFramesTheRootOrGoesToTheStart)
{
    Settings s;
    DirectoryNode root;
    root.subdirCount = 7;
    root.entryCount = 100;
    Camera cam;
    cam.x = cam.y = cam.z = cam.heading = 33;
    CameraMoves::Home(cam, root, s);
    // This root yields exactly the start position x 2, y 5, z 40, heading 0, overwriting all four
    // values of 33.
    EXPECT_EQ(std::vector<float>({cam.x, cam.y, cam.z, cam.heading}), std::vector<float>({2, 5, 40, 0}));

    root.subdirCount = 3;
    root.entryCount = 45;
    root.hiddenFileCount = 2; // not counted while HIDDEN is 0
    CameraMoves::Home(cam, root, s);
    // Only 45 - 2 = 43 entries count, at 0.15 each, so h = 6.45; y is half of it, 3.225, and z is
    // twice the distance at which h fills 30 degrees, plus 4.
    const float h = 0.15f * 43;
    EXPECT_FLOAT_EQ(cam.y, 3.225f);
    EXPECT_FLOAT_EQ(cam.z, h / std::tan(30 * Camera::kDegreesToRadians) * 2 + 4.0f);
    EXPECT_FLOAT_EQ(cam.x, 0.5f);

    root.entryCount = 1;
    root.hiddenFileCount = 0;
    CameraMoves::Home(cam, root, s);
    // With a single entry h is 0.15, so half of it, 0.075, is held at the 0.2 floor, the same
    // floor that Down keeps to.
    EXPECT_FLOAT_EQ(cam.z, 6.0f); // never closer than DEEP + 2
    EXPECT_FLOAT_EQ(cam.y, 0.2f);
}

TEST(PositionHistory, KeepsTheLatestHundred)
{
    PositionHistory history;
    Camera cam;
    EXPECT_FALSE(history.Pop());
    for (int i = 1; i <= 150; ++i) {
        history.Save(cam);
        // Save records the position before each move, so the saves hold x 0 to 149; only the
        // newest 100 (x 50 to 149) remain, popped newest first, so the hundredth pop gives 50.
        cam.x = static_cast<float>(i); // the position after move i
    }
    EXPECT_EQ(history.Count(), 100u);
    std::optional<PositionHistory::Position> last;
    for (int i = 0; i < 100; ++i)
        last = history.Pop();
    EXPECT_FLOAT_EQ(last->x, 50.0f);
    EXPECT_FALSE(history.Pop());
}
