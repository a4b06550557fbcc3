// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveTree.h"
#include "OutlineFont.h"
#include "OffscreenScene.h"
#include "Scene.h"
#include "Settings.h"
#include "TempDir.h"

#include <GL/gl.h>
#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

constexpr int kWidth = 640, kHeight = 512;

// What one DrawString leaves on the frame, drawn through a plain projection at 50 pixels per em
// with its origin at (1, 1) em. (Mesa's feedback mode crashes on display lists, so pixels it is.)
struct Ink {
    int pixels = 0;
    float minX = 1e9f, maxX = -1e9f; // in ems from the origin
};

class SceneText : public ::testing::Test {
protected:
    static constexpr float kPixelsPerEm = 50;

    void SetUp() override
    {
        ASSERT_TRUE(gl.Valid());
        settings.text = {0, 1, 0, 1};
        test::UseFlatColours(settings);
        gl.BuildFont(settings);
    }

    Ink Capture(const std::string& text)
    {
        return CaptureDrawn([&] { gl.font.DrawString(text, gl.state); });
    }

    // The same through the font's lists, one per character called in a row (ASCII only).
    Ink CaptureLists(const std::string& text)
    {
        return CaptureDrawn([&] {
            glPushMatrix();
            glListBase(OutlineFont::kListBase);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
            glListBase(0);
            glPopMatrix();
        });
    }

    Ink CaptureDrawn(const std::function<void()>& draw)
    {
        gl.MakeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, kWidth / kPixelsPerEm - 1, -1, kHeight / kPixelsPerEm - 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE); // glyphs must face the viewer to be seen at all
        glColor3f(0, 1, 0);
        draw();
        glFinish();
        std::vector<uint8_t> rgb(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        Ink ink;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (rgb[(y * kWidth + x) * 3 + 1] > 128) {
                    ++ink.pixels;
                    const float em = (x + 0.5f) / kPixelsPerEm - 1;
                    ink.minX = std::min(ink.minX, em);
                    ink.maxX = std::max(ink.maxX, em);
                }
        return ink;
    }

    void LayOutBox(const std::string& name, int files)
    {
        for (int i = 0; i < files; ++i)
            dir.MakeFile(name + "/f" + std::to_string(i));
        tree.ResetToRoot(dir.Path());
        scene.LayOutRows(tree, settings, nullptr);
    }
    // Text-coloured pixels inside the quad of four projected world points' bounding rectangle.
    int TextPixelsIn(const QImage& frame, std::initializer_list<QPointF> corners)
    {
        QRectF r(*corners.begin(), QSizeF(0, 0));
        for (QPointF c : corners)
            r = r.united(QRectF(c, QSizeF(1, 1)));
        int n = 0;
        for (int y = std::max(0, int(r.top())); y < std::min(kHeight, int(r.bottom())); ++y)
            for (int x = std::max(0, int(r.left())); x < std::min(kWidth, int(r.right())); ++x)
                n += frame.pixel(x, y) == qRgb(0, 255, 0);
        return n;
    }

    test::OffscreenScene gl {kWidth, kHeight};
    test::TempDir dir;
    DriveTree tree;
    Settings settings = Settings::Defaults("/nonexistent/");
    Scene scene;
};

} // namespace

TEST_F(SceneText, ArialResolvesToAnInstalledFaceAndEveryListExists)
{
    EXPECT_EQ(gl.font.ResolvedFamily(), "Liberation Sans");
    gl.MakeCurrent();
    for (GLuint code : {0u, 65u, 200u, 254u})
        EXPECT_TRUE(glIsList(OutlineFont::kListBase + code)) << code;
}

TEST_F(SceneText, EachGlyphAdvancesByItsWidth)
{
    // Liberation Sans keeps Arial's metrics: "A" is 1366 of 2048 units wide.
    const Ink one = Capture("A");
    const Ink two = Capture("AA");
    EXPECT_GT(one.pixels, 100);
    EXPECT_NEAR(two.pixels, 2 * one.pixels, 4);
    EXPECT_NEAR(two.maxX - one.maxX, 1366.0f / 2048.0f, 0.03f);
    EXPECT_NEAR(one.minX, 0.0f, 0.05f); // the glyph starts at the origin
    EXPECT_NEAR(Capture("I").maxX - Capture("I").minX, 0.09f, 0.05f); // one em is one unit
}

TEST(Utf8, DecodesNamesAndReplacesWhatIsNotUtf8)
{
    const struct {
        std::string text;
        std::u32string characters;
    } cases[] = {
        {"", U""},
        {"plain.txt", U"plain.txt"},
        {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\xF0\x9F\x98\x80", U"Grüß €😀"},
        {"bad\xFFname", U"bad\uFFFDname"},
    };
    std::vector<char32_t> out {U'x'};
    for (const auto& c : cases) {
        DecodeUtf8(c.text, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.characters) << c.text;
    }
}

TEST_F(SceneText, DrawStringDrawsWhatTheListsCalledInARowDraw)
{
    // DrawString sends a whole string at once; the lists are the font as GL keeps it.
    for (const int lines : {0, 1}) {
        settings.lineFonts = lines;
        gl.BuildFont(settings);
        for (const std::string text : {"W", "AVATAR", "directory.name-2026 ~"}) {
            const Ink drawn = Capture(text);
            const Ink listed = CaptureLists(text);
            EXPECT_NEAR(drawn.pixels, listed.pixels, 2 + listed.pixels / 200) << text << lines;
            EXPECT_NEAR(drawn.minX, listed.minX, 0.001f) << text << lines;
            EXPECT_NEAR(drawn.maxX, listed.maxX, 0.001f) << text << lines;
        }
    }
}

TEST_F(SceneText, NamesOutsideTheFirstCodesDrawEveryCharacter)
{
    // Grüße € ÿ日
    const std::string name = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xC3\xBF\xE6\x97\xA5";
    for (const std::string ch : {"G", "\xC3\xBC", "\xC3\x9F", "\xE2\x82\xAC", "\xC3\xBF"})
        EXPECT_GT(Capture(ch).pixels, 50) << ch;
    // Every character moved the origin on by its own advance, as the face gives it.
    QFont face("ARIAL");
    face.setPixelSize(1000);
    const QFontMetricsF metrics(face);
    float sum = 0;
    for (uint code : QString::fromUtf8(name).toUcs4()) {
        const auto ch = static_cast<char32_t>(code);
        sum += metrics.horizontalAdvance(QString::fromUcs4(&ch, 1)) / 1000;
    }
    EXPECT_GT(sum, 4.0f);
    EXPECT_NEAR(Capture(name + "|").maxX - Capture("|").maxX, sum, 0.05f);
}

TEST_F(SceneText, AnotherFaceReplacesEveryListAndLeavesNoneBehind)
{
    // The display lists that exist in the context, among the first few thousand names.
    auto lists = [&] {
        gl.MakeCurrent();
        std::vector<GLuint> names;
        for (GLuint name = 1; name < 4096; ++name)
            if (glIsList(name))
                names.push_back(name);
        return names;
    };
    const std::vector<GLuint> prebuilt = lists();
    EXPECT_EQ(prebuilt.size(), static_cast<size_t>(OutlineFont::kPrebuiltCount));
    const std::string beyond = "\xE2\x82\xAC\xC5\x91"; // two characters beyond the first codes
    const Ink sans = Capture("Wide" + beyond);
    EXPECT_EQ(lists().size(), prebuilt.size() + 2);

    settings.fontName = "Liberation Mono";
    gl.BuildFont(settings);
    EXPECT_EQ(gl.font.ResolvedFamily(), "Liberation Mono");
    EXPECT_EQ(lists(), prebuilt) << "the lists of the characters drawn before went with the old face";
    const Ink mono = Capture("Wide" + beyond);
    EXPECT_NE(mono.pixels, sans.pixels);
    EXPECT_NEAR(mono.maxX - mono.minX, 6 * 1229.0f / 2048, 0.1f); // six advances of a monospaced face
}

TEST_F(SceneText, LineFontsDrawLoopsInsteadOfPolygons)
{
    const Ink filled = Capture("O");
    settings.lineFonts = 1;
    gl.BuildFont(settings);
    const Ink outlined = Capture("O");
    // Two thin rings instead of one thick one, over the same width.
    EXPECT_GT(outlined.pixels, 50);
    EXPECT_LT(outlined.pixels, filled.pixels * 2 / 3);
    EXPECT_NEAR(outlined.maxX, filled.maxX, 0.05f);
}

TEST_F(SceneText, FrontLabelStartsHalfAUnitUpOnTheBaselineNearTheLeftEdge)
{
    settings.dirNameFaceOnly = 1;
    LayOutBox("HEXAGON", 40);
    const SceneObject& box = scene.At(1);
    const Viewpoint eye {box.x + 0.5f, 2.5f, box.Front() + 8.0f, 0};
    const QImage frame = gl.Draw(scene, settings, eye);
    int right = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (frame.pixel(x, y) == qRgb(0, 255, 0)) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    const QPointF start = gl.Project(eye, box.x + 0.8f, 0.5f, box.Front() + 0.01f);
    // The letters stand on the baseline x + 0.8 with their tops to the left, from y = 0.5 up
    // (the H keeps its side bearing of 0.08 em clear of the start).
    EXPECT_NEAR(right, start.x(), 2.0);
    EXPECT_LE(bottom, start.y() + 1);
    EXPECT_GE(bottom, gl.Project(eye, box.x + 0.8f, 0.62f, box.Front() + 0.01f).y());
}

TEST_F(SceneText, SideLabelsOnlyOnBoxesTallerThanTheNameEstimate)
{
    // "ABCDEF" on a box of width 1: the estimate is 6 x 0.8 x 0.8 = 3.84.
    struct Case {
        int files;
        bool sides;
    };
    for (const Case c : {Case {20, false}, Case {30, true}}) { // heights 3.15 and 4.65 with ".."
        test::TempDir fresh;
        for (int i = 0; i < c.files; ++i)
            fresh.MakeFile("ABCDEF/f" + std::to_string(i));
        tree.ResetToRoot(fresh.Path());
        scene.LayOutRows(tree, settings, nullptr);
        const SceneObject& box = scene.At(1);
        const float midZ = box.z + box.depth * 0.5f;
        const Viewpoint eye {box.Right() + 12.0f, 1.5f, midZ, -90}; // looking at the right side
        const QImage frame = gl.Draw(scene, settings, eye);
        const int pixels = TextPixelsIn(
            frame, {gl.Project(eye, box.Right(), 0.5f, box.z),
                    gl.Project(eye, box.Right(), box.Top(), box.z),
                    gl.Project(eye, box.Right(), 0.5f, box.Front()),
                    gl.Project(eye, box.Right(), box.Top(), box.Front())});
        EXPECT_EQ(pixels > 50, c.sides) << c.files << " files: " << pixels << " text pixels";
    }
}
