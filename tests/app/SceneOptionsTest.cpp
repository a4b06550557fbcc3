// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "FontDialog.h"
#include "ModalDialogs.h"
#include "OutlineFont.h"
#include "SceneCanvas.h"
#include "SettingKeys.h"
#include "ViewFixture.h"

#include <QColorDialog>
#include <QListWidget>
#include <QSlider>

using namespace virlo;
using test::FileText;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter is installed on construction. Qt removes it automatically when this object is
    // destroyed, so a counter on the stack counts only within its own scope.
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    // Adds one for each Paint event and returns false, so the widget still receives and handles
    // every event.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The Options menu's scene dialogs run from the view, answered through their controls.
class SceneOptionsTest : public test::ViewFixture {
protected:
    void SetUp() override
    {
        // The base fixture creates the tree and the profile first. The colour entries are written
        // before Show so that they are in the profile when the view is created.
        ViewFixture::SetUp();
        // Lights that show every material colour unchanged, so colours can be found in the picture.
        profile->WriteString("COLORS", "AMBIENT", "16777215");
        profile->WriteString("COLORS", "DIFFUSE", "0");
        profile->WriteString("COLORS", "SPECULAR", "0");
    }

    // Runs `command` and clicks the buttons `clicks`, in order, in the dialog it opens.
    void RunClicking(int command, const QStringList& clicks)
    {
        // The list is copied into the handler, and its buttons are clicked in the given order once
        // the dialog opens.
        test::WhenModalShows<QDialog>([clicks](QDialog& dialog) {
            for (const QString& text : clicks)
                test::Click(dialog, text);
        });
        view->OnCommand(command);
    }
    // Runs the command as RunClicking does; the view must draw again without a new layout.
    void ExpectRepaintOnly(int command, const QStringList& clicks)
    {
        // The generation is read before the command and compared afterwards; an unchanged value
        // means no new layout took place.
        const uint64_t layout = view->GetScene().Generation();
        PaintCounter counter(view->Canvas());
        RunClicking(command, clicks);
        // The wait lets queued paint events reach the canvas before they are counted.
        QTest::qWait(100);
        EXPECT_GE(counter.paints, 1) << FindCommand(command)->menuText;
        EXPECT_EQ(view->GetScene().Generation(), layout) << FindCommand(command)->menuText << " laid the rows out again";
    }
    // The camera back at its start, the whole tree in sight, without touching the scene.
    void LookFromTheStart()
    {
        // Sets the camera to x 2, y 5, z 40 and heading 0, then renders at once without laying the
        // scene out again.
        Camera& c = view->GetCamera();
        c.x = 2;
        c.y = 5;
        c.z = 40;
        c.heading = 0;
        view->RenderNow();
    }
    // Every key of the view's record as the profile would hold it.
    std::string RecordText()
    {
        // The keys come from every entry of the setting table, whatever its variant type. Writing
        // them all into a separate record.INI turns the whole record into text, so two calls can
        // compare every setting at once.
        std::vector<std::string> keys;
        for (const SettingKey& k : SettingKeyTable())
            keys.push_back(std::visit([](const auto& e) { return std::string(e.key); }, k));
        Profile copy(config / "record.INI");
        WriteSettingKeys(copy, view->GetSettings(), keys);
        return FileText(copy.FilePath());
    }
    // The number of pixels of the frame within 2 of `colour` in every component.
    int PixelsOf(const QImage& frame, QColor colour)
    {
        // Counts pixels whose red, green and blue each differ from `colour` by at most 2, which
        // tolerates small differences in the rendered picture.
        int n = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QColor p = frame.pixelColor(x, y);
                n += std::abs(p.red() - colour.red()) <= 2 && std::abs(p.green() - colour.green()) <= 2
                     && std::abs(p.blue() - colour.blue()) <= 2;
            }
        return n;
    }
};

} // namespace

TEST_F(SceneOptionsTest, ColoursLayOutAgainSoTheDrawersGoAndTheRootTakesItsNewColour)
{
    Show();
    OpenSubDrawers();
    const QColor chosen(0, 200, 100);
    // The handler for the colour chooser is registered inside the outer handler, so it waits for
    // the chooser that clicking Root Directory opens.
    test::WhenModalShows<QDialog>([chosen](QDialog& dialog) {
        test::WhenModalShows<QColorDialog>([chosen](QColorDialog& chooser) {
            chooser.setCurrentColor(chosen);
            test::ClickStandard(chooser, QDialogButtonBox::Ok);
        });
        test::Click(dialog, "Root Directory");
        test::Click(dialog, "Apply");
    });
    view->OnCommand(Cmd::Colors);

    EXPECT_FALSE(view->GetScene().DrawersShown());
    EXPECT_EQ(view->GetScene().Size(), 3u); // the root and its two subdirectories, no drawers
    // The colour is stored as red + 256 * green + 65536 * blue, so (0, 200, 100) gives 0 + 51200 +
    // 6553600 = 6604800.
    EXPECT_EQ(profile->ReadString("COLORS", "ROW1", ""), std::to_string(0 + 256 * 200 + 65536 * 100));
    // Colours lay the rows out again and close the drawers, so the camera is put back where the
    // root is in sight before the frame is grabbed.
    LookFromTheStart();
    const QImage frame = view->Canvas()->GrabFrame();
    const SceneCanvas& canvas = *view->Canvas();
    const QPoint root = test::FrontOf(view->GetCamera(), *view->GetScene().RootObject(), canvas.width(), canvas.height());
    // The middle of the root's front face, projected through the camera, must show exactly the
    // chosen colour, and more than 30 pixels must be close to it.
    EXPECT_EQ(frame.pixelColor(root), chosen);
    EXPECT_GT(PixelsOf(frame, chosen), 30);
}

TEST_F(SceneOptionsTest, FloorRepaintsWithoutLayingOut)
{
    Show();
    OpenSubDrawers();
    LookFromTheStart();
    const QImage before = view->Canvas()->GrabFrame();
    // Plain is gridType 0. The drawers stay open because changing the floor only repaints.
    ExpectRepaintOnly(Cmd::Floor, {"Plain - No design (fastest)", "Apply"});
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_EQ(view->GetSettings().gridType, 0);
    EXPECT_EQ(profile->ReadInt("SIZES", "GRIDTYPE", -1), 0);
    const QImage after = view->Canvas()->GrabFrame();
    // The checker squares are gone from the floor.
    EXPECT_GT(PixelsOf(before, QColor(191, 191, 191)), 1000);
    EXPECT_EQ(PixelsOf(after, QColor(191, 191, 191)), 0);
}

TEST_F(SceneOptionsTest, FontOkWithAnotherFaceRedrawsTheLabels)
{
    Show();
    // Cyan is taken as the label colour, and more than 100 such pixels must exist before the font
    // changes.
    const QColor text(0, 255, 255);
    const QImage before = view->Canvas()->GrabFrame();
    ASSERT_GT(PixelsOf(before, text), 100);
    test::WhenModalShows<FontDialog>([](FontDialog& dialog) {
        // The face is picked with a real mouse click on its list row after scrolling it into view,
        // and the dialog is then confirmed with OK.
        auto* list = dialog.findChild<QListWidget*>();
        const QList<QListWidgetItem*> found = list->findItems("Liberation Mono", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.front()).center());
        test::ClickStandard(dialog, QDialogButtonBox::Ok);
    });
    view->OnCommand(Cmd::Font);

    EXPECT_EQ(view->GetSettings().fontName, "Liberation Mono");
    EXPECT_EQ(profile->ReadString("OPTIONS", "FONTNAME", ""), "Liberation Mono");
    EXPECT_EQ(view->Canvas()->Font().ResolvedFamily(), "Liberation Mono");
    const QImage after = view->Canvas()->GrabFrame();
    int changed = 0;
    // Counts pixels that have the label colour in one frame but not in the other. More than 100
    // such pixels means the labels were redrawn in the new face.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += (before.pixelColor(x, y) == text) != (after.pixelColor(x, y) == text);
    EXPECT_GT(changed, 100);
}

TEST_F(SceneOptionsTest, DisplaySpeedRebuildsLineFontsAndSetsTheFarPlaneEvenAfterCancel)
{
    Show();
    // The far plane starts at 200 and becomes 80 once distant objects are ignored.
    EXPECT_FLOAT_EQ(view->GetCamera().farPlane, 200.0f);
    RunClicking(Cmd::DisplaySpeed, {"Draw fonts with lines instead of polygons.", "Ignore distant objects.", "Apply"});
    EXPECT_TRUE(view->Canvas()->Font().Lines());
    EXPECT_FLOAT_EQ(view->GetCamera().farPlane, 80.0f);
    EXPECT_EQ(profile->ReadInt("OPTIONS", "LINEFONTS", 0), 1);

    // Cancel still takes the far plane from the record and draws; the font stays.
    view->GetSettings().ignoreDistant = 0;
    PaintCounter counter(view->Canvas());
    RunClicking(Cmd::DisplaySpeed, {"Cancel"});
    QTest::qWait(100);
    EXPECT_GE(counter.paints, 1);
    EXPECT_FLOAT_EQ(view->GetCamera().farPlane, 200.0f);
    EXPECT_TRUE(view->Canvas()->Font().Lines());
}

TEST_F(SceneOptionsTest, SizesAndLayoutLayTheRowsOutAgainLightingOnlyRepaints)
{
    // Three subdirectories under sub give the second row several boxes, so its centring can be
    // checked.
    for (const char* name : {"x", "y", "z"})
        tree.MakeDir(std::string("sub/") + name);
    Show();
    Click("sub"); // a second row
    const float subX = Named("sub")->x;
    ASSERT_NE(Named("y"), nullptr);
    EXPECT_FLOAT_EQ(Named("y")->x, subX); // centred on its parent

    test::WhenModalShows<QDialog>([](QDialog& dialog) {
        // The first slider is the width. One PageDown changes the root width to 2.0, which is
        // stored in the profile as 20.
        QSlider* width = dialog.findChildren<QSlider*>().front();
        width->setFocus();
        QTest::keyClick(width, Qt::Key_PageDown);
        test::Click(dialog, "Apply");
    });
    view->OnCommand(Cmd::SizingAndSpacing);
    EXPECT_FLOAT_EQ(view->GetScene().RootObject()->width, 2.0f);
    EXPECT_EQ(profile->ReadInt("SIZES", "WIDE", 0), 20);

    RunClicking(Cmd::Layout, {"Directories rows centered behind the root directory.", "Apply"});
    EXPECT_EQ(view->GetSettings().layout, 0);
    // With layout 0 the second row is centred behind the root instead of under sub, so y moves to
    // -2.
    EXPECT_FLOAT_EQ(Named("y")->x, -2.0f); // the second row now stands about the root

    ExpectRepaintOnly(Cmd::Lighting, {"Flat (Fast)", "Apply"});
    EXPECT_EQ(view->GetSettings().shadeModelFlat, 1);
    EXPECT_EQ(profile->ReadInt("COLORS", "SHADEMODELFLAT", 0), 1);
}

TEST_F(SceneOptionsTest, DefaultsThenCancelChangeNothing)
{
    Show();
    OpenSubDrawers();
    const std::string profileText = FileText(profile->FilePath());
    const std::string record = RecordText();
    const uint64_t layout = view->GetScene().Generation();
    // Each scene dialog of the Options menu runs in turn. After each one, the profile text, the
    // setting record and the layout generation must all stay as they were.
    for (int command : {Cmd::Colors, Cmd::SizingAndSpacing, Cmd::Lighting, Cmd::Floor, Cmd::DisplaySpeed, Cmd::Layout,
                        Cmd::Font}) {
        test::WhenModalShows<QDialog>([](QDialog& dialog) {
            // The dialog with a standard button box is treated as the font chooser, which has no
            // Defaults button, so it is simply cancelled.
            if (dialog.findChild<QDialogButtonBox*>()) { // the font chooser has no Defaults
                test::ClickStandard(dialog, QDialogButtonBox::Cancel);
                return;
            }
            test::Click(dialog, "Defaults");
            test::Click(dialog, "Cancel");
        });
        view->OnCommand(command);
        EXPECT_EQ(FileText(profile->FilePath()), profileText) << FindCommand(command)->menuText;
        EXPECT_EQ(RecordText(), record) << FindCommand(command)->menuText;
        EXPECT_EQ(view->GetScene().Generation(), layout) << FindCommand(command)->menuText;
    }
    // After all seven dialogs, the drawers are still open and the far plane is still 200.
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_FLOAT_EQ(view->GetCamera().farPlane, 200.0f);
}
