// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "FileEntry.h"
#include "FileFilter.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "SceneBounds.h"
#include "Settings.h"
#include "TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// The pass that leaves out what lies outside the view, labels seen from behind, and glyphs and
// triangles of glyphs too small or too far aside to reach a pixel must paint exactly what the
// pass sending everything paints: compared pixel for pixel over scenes and positions that
// exercise each of those.
class SceneCulling : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Valid());
        for (int i = 0; i < 120; ++i) {
            const std::string n = std::to_string(1000 + i);
            for (int f = 0; f < i % 12; ++f)
                dir.MakeFile("directory.name." + n + "/f" + std::to_string(f));
            dir.MakeFile("document-" + n + (i % 3 ? ".txt" : "-\xC3\xA9t\xC3\xA9.odt"), i * 37);
        }
        tree.ResetToRoot(dir.Path());
        // Open one directory, so that there are two rows and drawers with a parent link.
        FileEntry* opened = nullptr;
        for (FileEntry& e : tree.Root()->entries)
            if (e.IsDirectory() && e.Name().ends_with("1011"))
                opened = &e;
        tree.OpenEntry(opened);
        currentDirectory = opened;
    }

    void LayOut()
    {
        scene.LayOutRows(tree, settings, currentDirectory);
        const SceneObject& box = *scene.FindByEntry(currentDirectory);
        scene.BuildFileDrawers(tree, settings, FileFilter {}, box.x, box.z, box.width);
        tree.Last()->entries.back().selected = true;
    }

    void ExpectSameFrames(const Viewpoint& eye, const std::string& what)
    {
        gl.renderer.SetCulling(false);
        const QImage plain = gl.Draw(scene, settings, eye);
        gl.renderer.SetCulling(true);
        const QImage culled = gl.Draw(scene, settings, eye);
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                differing += plain.pixel(x, y) != culled.pixel(x, y);
        EXPECT_EQ(differing, 0) << what;
        // A frame of nothing but sky would prove nothing.
        int lit = 0;
        for (int y = 0; y < plain.height(); y += 4)
            for (int x = 0; x < plain.width(); x += 4)
                lit += (plain.pixel(x, y) & 0xffffff) != 0;
        EXPECT_GT(lit, 100) << what;
    }

    test::OffscreenScene gl {800, 600};
    test::TempDir dir;
    DriveTree tree;
    Settings settings = Settings::Defaults("/nonexistent/");
    FileEntry* currentDirectory = nullptr;
    Scene scene;
};

} // namespace

TEST_F(SceneCulling, SameFrameFromEveryKindOfPosition)
{
    struct Variant {
        const char* name;
        void (*change)(Settings&);
    };
    const Variant variants[] = {
        {"defaults", [](Settings&) {}},
        {"line fonts, grid, flat",
         [](Settings& s) {
             s.lineFonts = 1;
             s.gridType = 1;
             s.shadeModelFlat = 1;
         }},
        // Built over the lists of the face before: the culling must use this face's ink.
        {"another face", [](Settings& s) { s.fontName = "Liberation Mono"; }},
        {"layout 0, no details, near far plane",
         [](Settings& s) {
             s.layout = 0;
             s.fileDetails = 0;
             s.ignoreDistant = 1;
         }},
    };
    for (const Variant& v : variants) {
        settings = Settings::Defaults("/nonexistent/");
        v.change(settings);
        gl.BuildFont(settings);
        LayOut();
        const SceneObject& box = *scene.FindByEntry(currentDirectory);
        const float farPlane = settings.FarPlane();
        const struct {
            const char* name;
            Viewpoint eye;
        } positions[] = {
            {"home", {2, 5, 40, 0, 30, 0.1f, farPlane}},
            {"before the drawers", {box.x + 0.5f, 0.6f, box.Front() + 1.5f, 0, 30, 0.1f, farPlane}},
            // Drawer names a few pixels high and detail lines about one: most triangles fall
            // between pixel centres.
            {"drawers from afar", {box.x + 0.5f, 0.8f, box.Front() + 20, 0, 30, 0.1f, farPlane}},
            {"drawers from far afar", {box.x + 0.5f, 0.8f, box.Front() + 60, 0, 30, 0.1f, farPlane}},
            {"high and far", {0, 12, 70, 0, 30, 0.1f, farPlane}},
            {"turned, between the rows", {-20, 3, -5, 60, 30, 0.1f, farPlane}},
            {"from behind", {3, 4, -60, 180, 30, 0.1f, farPlane}},
            {"from the side at the floor", {40, 0.3f, -10, -90, 30, 0.1f, farPlane}},
        };
        for (const auto& p : positions)
            ExpectSameFrames(p.eye, std::string(v.name) + ", " + p.name);
    }
}

// Where labels reach is kept between frames: a new face, a box grown by a new summary, or front
// names only must reach the culling without a new layout.
TEST_F(SceneCulling, KeptBoundsFollowTheFontTheBoxesAndTheSettings)
{
    gl.BuildFont(settings);
    LayOut();
    const Viewpoint home {2, 5, 40, 0, 30, 0.1f, settings.FarPlane()};
    ExpectSameFrames(home, "first frame");
    SceneBounds bounds;
    bounds.Update(scene, gl.font, settings);
    const Bounds before = bounds.Of(0);

    settings.fontName = "Liberation Mono";
    gl.BuildFont(settings);
    ExpectSameFrames(home, "another face, no new layout");
    bounds.Update(scene, gl.font, settings);
    const Bounds mono = bounds.Of(0);
    EXPECT_FALSE(std::equal(mono.min, mono.min + 3, before.min) && std::equal(mono.max, mono.max + 3, before.max))
        << "the root's labels did not follow the face";

    settings.height *= 3;
    ASSERT_TRUE(scene.UpdateBoxHeight(currentDirectory, settings));
    bounds.Update(scene, gl.font, settings);
    size_t at = 0;
    while (scene.At(at).entry != currentDirectory)
        ++at;
    EXPECT_GE(bounds.Of(at).max[1], scene.At(at).Top());

    settings.dirNameFaceOnly = 1;
    bounds.Update(scene, gl.font, settings);
    EXPECT_GT(bounds.Of(0).max[2], bounds.Of(0).min[2]);
    EXPECT_LT(bounds.Of(0).max[2], mono.max[2]) << "the floor label in front still counted";
}
