// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "FileEntry.h"
#include "FileFilter.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace virlo;

namespace {

constexpr int kWidth = 640, kHeight = 512;

// Boxes taller than the stack of their drawers, so that both can be hit from the front.
Settings TallBoxes()
{
    Settings s = Settings::Defaults("/nonexistent/");
    s.height = 0.5f;
    return s;
}

class ScenePicking : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.Valid()); }
    // The id under the pixel where the world point lands.
    int32_t PickAtPoint(float x, float y, float z)
    {
        const QPointF p = gl.Project(eye, x, y, z);
        return gl.Pick(scene, eye, static_cast<int>(p.x()), static_cast<int>(p.y()));
    }
    // The root directory "a" opened, its files as drawers in front of its box.
    void LayOutDrawers()
    {
        dir.MakeFile("a/F1");
        dir.MakeFile("a/F2");
        tree.ResetToRoot(dir.Path());
        FileEntry* a = &tree.Root()->entries.front();
        tree.OpenEntry(a);
        scene.LayOutRows(tree, settings, a);
        const SceneObject& box = *scene.FindByEntry(a);
        scene.BuildFileDrawers(tree, settings, FileFilter {}, box.x, box.z, box.width);
    }

    test::OffscreenScene gl {kWidth, kHeight};
    test::TempDir dir;
    DriveTree tree;
    Settings settings = TallBoxes();
    Scene scene;
    Viewpoint eye {2, 5, 40, 0};
};

} // namespace

TEST_F(ScenePicking, DrawerInFrontOfItsBoxWinsAndIdsBecomePositions)
{
    LayOutDrawers();
    ASSERT_EQ(scene.Size(), 5u); // root, a, F2, F1, parent link
    EXPECT_EQ(scene.At(2).id, 0);
    const SceneObject& bottom = scene.At(2);
    eye = {bottom.x + 0.5f, 0.2f, bottom.Front() + 2.0f, 0};
    EXPECT_EQ(PickAtPoint(bottom.x + 0.5f, 0.075f, bottom.Front()), 3);
    for (size_t i = 0; i < scene.Size(); ++i)
        EXPECT_EQ(scene.At(i).id, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(scene.FindById(3), &bottom);
    // Above the stack the box itself is hit.
    const SceneObject& box = scene.At(1);
    ASSERT_GT(box.height, 1.2f);
    EXPECT_EQ(PickAtPoint(box.x + 0.5f, 1.2f, box.Front()), 2);
}

TEST_F(ScenePicking, DrawerIsFoundInTheMarginBesideItsDrawnFace)
{
    LayOutDrawers();
    const SceneObject& bottom = scene.At(2);
    eye = {bottom.x + 0.1f, 0.1f, bottom.Front() + 0.6f, 0};
    EXPECT_EQ(PickAtPoint(bottom.x + 0.01f, 0.075f, bottom.Front()), 3);
}

TEST_F(ScenePicking, FloorAndSkyPickNothing)
{
    LayOutDrawers();
    EXPECT_EQ(gl.Pick(scene, eye, 5, 5), 0);
    EXPECT_EQ(PickAtPoint(30, 0, 20), 0);
    EXPECT_EQ(gl.Pick(scene, eye, kWidth - 3, kHeight - 3), 0);
}

TEST_F(ScenePicking, NearestOfFortyBoxesInOneLineOfSight)
{
    // Forty directories one inside the other, all opened: with layout 1 every row is one box
    // right behind the one before.
    std::string path;
    for (int i = 0; i < 40; ++i) {
        path += "d/";
        dir.MakeDir(path);
    }
    tree.ResetToRoot(dir.Path());
    for (int i = 0; i < 39; ++i)
        tree.OpenEntry(&tree.Last()->entries.back());
    settings.zSpace = 1;
    settings.deep = 1;
    scene.LayOutRows(tree, settings, nullptr);
    ASSERT_EQ(scene.Size(), 41u);
    eye = {0.5f, 0.05f, 3.0f, 0};
    // The root box is only 0.02 high; the eye looks just over it at the row behind.
    const SceneObject& first = scene.At(1);
    EXPECT_EQ(PickAtPoint(0.5f, 0.05f, first.Front()), 2);
}
