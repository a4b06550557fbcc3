// SPDX-License-Identifier: GPL-3.0-or-later
#include "Camera.h"
#include "ScrollBarMapping.h"

#include <gtest/gtest.h>

using namespace virlo;
using namespace virlo::ScrollBarMapping;

TEST(ScrollBars, ThumbsOfAFreshView)
{
    // A default camera gives these three thumb positions; the vertical thumb differs depending on
    // whether the bar moves the eye height (false) or along the view direction (true).
    const Camera cam;
    EXPECT_EQ(HorizontalThumb(cam), 102);
    EXPECT_EQ(VerticalThumb(cam, false), 190);
    EXPECT_EQ(VerticalThumb(cam, true), 140);
}

TEST(ScrollBars, PagingAndClamping)
{
    Camera cam;
    // Three page steps from the default position leave x at 17; the next step shows that paging
    // stops at 100.
    for (int i = 0; i < 3; ++i)
        Horizontal(cam, PageForward, 0, 1.0f);
    EXPECT_FLOAT_EQ(cam.x, 17.0f);
    cam.x = 98.0f;
    Horizontal(cam, PageForward, 0, 1.0f);
    EXPECT_FLOAT_EQ(cam.x, 100.0f);
    // Paging back from the default y is clamped at 100, and a large page forward is clamped at
    // 0.2, whatever the factor.
    Vertical(cam, PageBack, 0, 30.0f, false);
    EXPECT_FLOAT_EQ(cam.y, 100.0f);
    Vertical(cam, PageForward, 0, 100.0f, false);
    EXPECT_FLOAT_EQ(cam.y, 0.2f);
    Vertical(cam, LineBack, 0, 1.0f, true); // forward
    EXPECT_FLOAT_EQ(cam.z, 39.0f);
    Vertical(cam, Other, 0, 1.0f, true);   // tracking changes nothing
    EXPECT_FLOAT_EQ(cam.z, 39.0f);
}

TEST(ScrollBars, ReleasedThumbs)
{
    Camera cam;
    // Thumb 0 maps to the greatest height (100) and thumb 200 to the least (0.2), so the top of
    // the bar is the highest eye position.
    Vertical(cam, ThumbPosition, 0, 1.0f, false);
    EXPECT_FLOAT_EQ(cam.y, 100.0f);
    Vertical(cam, ThumbPosition, 200, 1.0f, false);
    EXPECT_FLOAT_EQ(cam.y, 0.2f);

    // At heading 90 the horizontal thumb moves the camera along z instead of x, and its position
    // reads back as 100 rather than the 150 it was set to.
    cam.heading = 90.0f;
    Horizontal(cam, ThumbPosition, 150, 1.0f);
    EXPECT_NEAR(cam.x, 0.0f, 1e-4);
    EXPECT_NEAR(cam.z, 50.0f, 1e-4);
    EXPECT_EQ(HorizontalThumb(cam), 100);
}

TEST(ScrollBars, DepthThumbAtHeadingNinetyFollowsTheViewDirection)
{
    Camera cam;
    cam.heading = 90.0f;
    Vertical(cam, ThumbPosition, 130, 1.0f, true); // 30 along the view direction: x = 30
    EXPECT_NEAR(cam.x, 30.0f, 1e-4);
    EXPECT_EQ(VerticalThumb(cam, true), 130);
    // Facing the other way from x = -30 is also 30 along the view direction, so the depth thumb
    // reads 130 again.
    cam.heading = -90.0f;
    cam.x = -30.0f;
    EXPECT_EQ(VerticalThumb(cam, true), 130);
}
