// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorSwatch.h"
#include "ColorsDialog.h"
#include "DisplaySpeedDialog.h"
#include "FloorDialog.h"
#include "FontDialog.h"
#include "LayoutDialog.h"
#include "LayoutPictures.h"
#include "LightingDialog.h"
#include "ModalDialogs.h"
#include "ProfileEncoding.h"
#include "Settings.h"
#include "SizesDialog.h"
#include "SliderInput.h"
#include "WindowActivation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace virlo;
using test::Click;
using test::Drag;
using test::EditBeside;
using test::PageUp;
using test::TypeInto;

namespace {

void Show(QDialog& dialog)
{
    // Fails the calling test unless test::ShowActive reports the dialog shown and active; the
    // clicks and key presses that follow go to widgets inside it.
    ASSERT_TRUE(test::ShowActive(dialog));
}

// Collects the title of every QGroupBox under the dialog in the order findChildren yields them.
// The callers compare whole lists, so an extra, missing or reordered group fails them.
QStringList GroupTitles(const QWidget& dialog)
{
    QStringList titles;
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
        titles << g->title();
    return titles;
}

// Gathers text() from every descendant of type W, which must have a text() that QStringList
// accepts (QLabel, QCheckBox, QRadioButton here). Labels are checked with contains; check boxes
// and radio buttons are compared as whole lists, so there the order counts too.
template <class W>
QStringList Texts(const QWidget& dialog)
{
    QStringList texts;
    for (const W* w : dialog.findChildren<W*>())
        texts << w->text();
    return texts;
}

// The sliders and their edit boxes, in the order the dialog made them.
QList<QSlider*> Sliders(const QWidget& dialog)
{
    // Callers pick sliders by index, for example index 0 as Width and index 2 as Height per file
    // in the sizes dialog, so this order is the only thing tying a slider to its form field.
    return dialog.findChildren<QSlider*>();
}

// Picks `color` in the next colour chooser, after checking where it started.
void ChooseInNextChooser(QColor expectedStart, QColor color)
{
    // Registered before the click that opens the chooser. ChooseInNextChooser returns before that
    // click happens, so the lambda has to hold its own copies of both colours rather than
    // references to these parameters.
    test::WhenModalShows<QColorDialog>([expectedStart, color](QColorDialog& chooser) {
        // Checks the colour the dialog handed to the chooser, that is, the form's current colour
        // as packed bytes.
        EXPECT_EQ(chooser.currentColor(), expectedStart);
        chooser.setCurrentColor(color);
        // Ok ends the chooser with the new colour. The lighting case shows the other path: Cancel
        // leaves the form's colour as it was.
        test::ClickStandard(chooser, QDialogButtonBox::Ok);
    });
}

QColor SwatchColour(QWidget& beside)
{
    // Takes the first ColorSwatch under the button's parent, so each button must share its parent
    // with its own swatch.
    auto* swatch = beside.parentWidget()->findChild<ColorSwatch*>();
    EXPECT_NE(swatch, nullptr);
    const QImage image = swatch->grab().toImage();
    // Reads the painted colour from the middle of a grab rather than from a stored field. This
    // checks what the user actually sees and keeps clear of any frame at the swatch's edge.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

TEST(SceneDialogs, ColoursChooseThroughTheDesktopChooserAndApply)
{
    Settings settings;
    ColorsForm form(settings);
    ColorsDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Change the Scene's Colors");
    EXPECT_EQ(GroupTitles(dialog), (QStringList {"Colors of Directories", "Other Colors"}));
    // Every entry of ColorsForm::kButtons must show up as a button carrying exactly that text.
    for (const KeyedControl& b : ColorsForm::kButtons)
        EXPECT_TRUE(test::ButtonWithText(dialog, b.text)) << b.text;

    // The chooser starts at the packed colour; the floor's alpha survives the choice.
    QAbstractButton* floor = test::ButtonWithText(dialog, "Floor");
    // With default Settings the Floor button's chooser opens at mid grey (127,127,127).
    ChooseInNextChooser(QColor(127, 127, 127), QColor(10, 200, 30));
    QTest::mouseClick(floor, Qt::LeftButton);
    // The swatch repaints as soon as the chooser closes, before anything is applied.
    EXPECT_EQ(SwatchColour(*floor), QColor(10, 200, 30));
    // The Root Directory chooser opens at pure blue, the default for the first row colour.
    ChooseInNextChooser(QColor(0, 0, 255), QColor(255, 255, 0));
    Click(dialog, "Root Directory");

    Click(dialog, "Apply");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // EncodeColor packs red + 256 × green + 65536 × blue. For (10,200,30) that gives 10 + 51200 +
    // 1966080 = 1977290. Index 8 of the form's colours is Floor.
    EXPECT_EQ(EncodeColor(form.colors[8]), 10 + 256 * 200 + 65536 * 30);
    // The chooser returns only three bytes, yet the floor keeps its 0.8 alpha.
    EXPECT_FLOAT_EQ(form.colors[8].a, 0.8f);
    // Index 0 is Root Directory. It is now yellow at full alpha.
    EXPECT_EQ(form.colors[0], (Color {1, 1, 0, 1}));
}

TEST(SceneDialogs, ColoursDefaultsRepaintTheSwatchesAndCancelRejects)
{
    Settings settings;
    // row[1] is what the "First Row" button shows: setting it to green makes that swatch green.
    settings.row[1] = {0, 1, 0, 1};
    ColorsForm form(settings);
    ColorsDialog dialog(form);
    Show(dialog);
    QAbstractButton* firstRow = test::ButtonWithText(dialog, "First Row");
    EXPECT_EQ(SwatchColour(*firstRow), QColor(0, 255, 0));
    Click(dialog, "Defaults");
    // Defaults repaints the swatch to the built-in red at once, without needing Apply.
    EXPECT_EQ(SwatchColour(*firstRow), QColor(255, 0, 0));
    Click(dialog, "Cancel");
    // Cancel closes the dialog with Rejected, after Defaults has already changed the form.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(SceneDialogs, SizesMoveByPageStepsDraggingAndTypingOnly)
{
    Settings settings;
    SizesForm form(settings);
    SizesDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Change Sizes and Spacing");
    EXPECT_EQ(GroupTitles(dialog), (QStringList {"Directory Sizing", "Directory Spacing"}));
    for (const char* label : {"Width", "Depth", "Height per file", "X (left-right)", "Z (forward-back)"})
        EXPECT_TRUE(Texts<QLabel>(dialog).contains(label)) << label;
    const QList<QSlider*> sliders = Sliders(dialog);
    // Five sliders, in the order Width, Depth, Height, X and Z spacing. All share range 1..100, a
    // page step of 10 and a tick every 10.
    ASSERT_EQ(sliders.size(), 5);
    for (QSlider* s : sliders) {
        EXPECT_EQ(s->minimum(), 1);
        EXPECT_EQ(s->maximum(), 100);
        EXPECT_EQ(s->pageStep(), 10);
        EXPECT_EQ(s->tickInterval(), 10);
    }
    QSlider* width = sliders[0];
    // The width of the default record opens as the integer 10 in its edit box.
    EXPECT_EQ(EditBeside(width)->text(), "10");

    // One page up goes 10 → 20, and both the form value and the edit box follow.
    PageUp(width);
    EXPECT_EQ(form.values[0], 20);
    EXPECT_EQ(EditBeside(width)->text(), "20");
    // Arrow keys, Home and End and the wheel do not change a value: the slider goes back.
    width->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(width, key);
    // An angle delta of 120 is one notch of a standard mouse wheel. The slider must ignore it,
    // just as it ignores the four keys pressed above.
    QWheelEvent wheel(QPointF(5, 5), width->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(width, &wheel);
    EXPECT_EQ(form.values[0], 20);
    EXPECT_EQ(width->value(), 20);

    QSlider* depth = sliders[1];
    // The exact value reached depends on the slider's pixel length. So only "above 40" is checked,
    // together with agreement between form, slider and edit box.
    Drag(depth, 30);
    EXPECT_GT(form.values[1], 40);
    EXPECT_EQ(form.values[1], depth->value());
    EXPECT_EQ(EditBeside(depth)->text(), QString::number(depth->value()));

    // A height typed as -5 is taken as typed; the slider stands at its end.
    TypeInto(EditBeside(sliders[2]), "-5");
    EXPECT_EQ(form.values[2], -5);
    // The slider clamps to its minimum of 1, while the form keeps -5.
    EXPECT_EQ(sliders[2]->value(), 1);

    Click(dialog, "Apply");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(form.values[0], 20);
    EXPECT_EQ(form.values[2], -5);
    // The fifth value, Z spacing, was never touched and keeps its default of 40.
    EXPECT_EQ(form.values[4], 40);
}

TEST(SceneDialogs, LightingTakesPositionsBeyondItsSlidersAndTheShading)
{
    Settings settings;
    LightingForm form(settings);
    LightingDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Change the Scene's Lighting");
    EXPECT_EQ(GroupTitles(dialog), (QStringList {"Colors of Lights", "Light Location", "Shading"}));
    for (const char* label : {"X", "Y", "Z", "0", "Flat shading uses the same average color for every point on a polygon."})
        EXPECT_TRUE(Texts<QLabel>(dialog).contains(label)) << label;
    // The trailing space is part of the button's text, and ButtonWithText matches it exactly.
    EXPECT_TRUE(test::ButtonWithText(dialog, "Ambient Light "));
    QRadioButton* smooth = qobject_cast<QRadioButton*>(test::ButtonWithText(dialog, "Smooth (Realistic)"));
    ASSERT_TRUE(smooth);
    EXPECT_TRUE(smooth->isChecked());
    const QList<QSlider*> sliders = Sliders(dialog);
    ASSERT_EQ(sliders.size(), 3);
    // Light positions use a symmetric range of -100..100 with the zero in the middle.
    EXPECT_EQ(sliders[0]->minimum(), -100);
    EXPECT_EQ(sliders[0]->maximum(), 100);

    PageUp(sliders[0]);
    // Y is typed as 150. The slider stops at its maximum of 100, but the form keeps 150.
    TypeInto(EditBeside(sliders[1]), "150");
    EXPECT_EQ(sliders[1]->value(), 100);
    // Cancelling the colour chooser keeps the colour.
    test::WhenModalShows<QColorDialog>([](QColorDialog& chooser) { test::ClickStandard(chooser, QDialogButtonBox::Cancel); });
    Click(dialog, "Diffuse Light");
    Click(dialog, "Flat (Fast)");
    Click(dialog, "Apply");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // X paged from its default of 10 to 20, Y typed as 150, Z left at its default of 30.
    EXPECT_EQ(form.position, (std::array<int, 3> {20, 150, 30}));
    EXPECT_TRUE(form.flat);
    // Because the chooser was cancelled, the diffuse colour still equals the record's.
    EXPECT_EQ(form.colors[1], settings.diffuse);
}

TEST(SceneDialogs, FloorSpacingStaysWithinOneToTwenty)
{
    Settings settings;
    settings.gridXSpace = 3;
    settings.gridZSpace = 18;
    FloorForm form(settings);
    FloorDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Set Properties of Directory Floor");
    EXPECT_EQ(GroupTitles(dialog), (QStringList {"Floor Design", "Grid Parameters (Grid design only)"}));
    EXPECT_TRUE(test::ButtonWithText(dialog, "Change Grid/Checker Fill Color"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(test::ButtonWithText(dialog, "Checker board design"))->isChecked());
    const QList<QSlider*> sliders = Sliders(dialog);
    ASSERT_EQ(sliders.size(), 2);
    // The floor sliders page by 5, not 10. Their range of 1..20 appears below.
    EXPECT_EQ(sliders[0]->pageStep(), 5);

    sliders[0]->setFocus();
    QTest::keyClick(sliders[0], Qt::Key_PageUp); // toward the minimum: 3 goes to 1, not below
    EXPECT_EQ(form.spacing[0], 1);
    sliders[1]->setFocus();
    QTest::keyClick(sliders[1], Qt::Key_PageDown); // toward the maximum: 18 goes to 20
    EXPECT_EQ(form.spacing[1], 20);
    // A typed 0 counts as 1, a typed 25 as 20; the edit box shows so once it is left.
    TypeInto(EditBeside(sliders[1]), "0");
    EXPECT_EQ(form.spacing[1], 1);
    sliders[0]->setFocus();
    EXPECT_EQ(EditBeside(sliders[1])->text(), "1");
    TypeInto(EditBeside(sliders[1]), "25");
    EXPECT_EQ(form.spacing[1], 20);
    sliders[0]->setFocus();
    EXPECT_EQ(EditBeside(sliders[1])->text(), "20");
    TypeInto(EditBeside(sliders[1]), "7");
    Click(dialog, "Grid design - draws rectangular grid pattern on the floor");
    Click(dialog, "Apply");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(form.design, FloorForm::Grid);
    // The first spacing was paged down to 1 and kept; the second ends as the last typed value, 7.
    EXPECT_EQ(form.spacing, (std::array<int, 2> {1, 7}));
}

TEST(SceneDialogs, DisplaySpeedTicksAndDefaultsClearThem)
{
    Settings settings;
    // A ticked box means leaving the detail out, so dirOutline 0 opens with "Eliminate outline"
    // ticked.
    settings.dirOutline = 0;
    DisplaySpeedForm form(settings);
    DisplaySpeedDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Options To Speed Display");
    EXPECT_EQ(GroupTitles(dialog), QStringList {"Speed Options - Set Off For Faster Display"});
    EXPECT_TRUE(Texts<QLabel>(dialog).contains(
        "These options are intended for slower display systems to speed the refresh rate by eliminating detail."));
    QStringList boxes;
    for (const char* text : DisplaySpeedForm::kTexts)
        boxes << text;
    // The check boxes must appear in exactly the order of DisplaySpeedForm::kTexts.
    EXPECT_EQ(Texts<QCheckBox>(dialog), boxes);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(test::ButtonWithText(dialog, "Eliminate outline on directory boxes."))->isChecked());

    // Defaults clears every tick, which means all detail is drawn again.
    Click(dialog, "Defaults");
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked());
    Click(dialog, "Draw fonts with lines instead of polygons.");
    Click(dialog, "Ignore distant objects.");
    Click(dialog, "Apply");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(form.noOutline);
    EXPECT_TRUE(form.lineFonts);
    EXPECT_TRUE(form.ignoreDistant);
    // Only the two boxes clicked after Defaults end up true. Flat shading stays false.
    EXPECT_FALSE(form.flatShading);
}

TEST(SceneDialogs, LayoutShowsAPictureBesideEachChoice)
{
    Settings settings;
    LayoutForm form(settings);
    LayoutDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Directory Layout Options");
    QStringList choices;
    for (const char* text : LayoutForm::kChoices)
        choices << text;
    EXPECT_EQ(Texts<QRadioButton>(dialog), choices);
    // The default record has layout 1, so the second choice opens checked.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(test::ButtonWithText(dialog, choices[1]))->isChecked());
    int pictures = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        pictures += !label->pixmap().isNull();
    // Exactly three labels carry a pixmap, one picture for each choice.
    EXPECT_EQ(pictures, 3);

    Click(dialog, choices[2]);
    Click(dialog, "Apply");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(form.layout, 2);
}

TEST(SceneDialogs, LayoutPicturesShowThreeDifferentArrangements)
{
    // Choice 0 is labelled centred, 1 parent and 2 right, following the order the three pictures
    // are checked in.
    const QImage centred = LayoutPictures::Of(0).toImage(), parent = LayoutPictures::Of(1).toImage(),
                 right = LayoutPictures::Of(2).toImage();
    for (const QImage& picture : {centred, parent, right})
        EXPECT_EQ(picture.size(), QSize(48, 48));
    EXPECT_NE(centred, parent);
    EXPECT_NE(parent, right);
    EXPECT_NE(centred, right);
    // The root box stands in the same place in all three.
    EXPECT_EQ(centred.pixelColor(24, 40), QColor(0, 0, 255));
    EXPECT_EQ(right.pixelColor(24, 40), QColor(0, 0, 255));
}

TEST(SceneDialogs, FontChooserNeedsAFaceBeforeOk)
{
    // The faces come from the fonts installed on the machine. The test stops if none are scalable
    // and expects Liberation Serif and Liberation Mono to be present.
    FontForm form(FontDialog::ScalableFaces());
    ASSERT_FALSE(form.Faces().empty());
    FontDialog dialog(form);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Font");
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    // Ok stays disabled until a face has been chosen, because the form starts with no face.
    EXPECT_FALSE(box->button(QDialogButtonBox::Ok)->isEnabled());
    auto* list = dialog.findChild<QListWidget*>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->findItems("Liberation Serif", Qt::MatchExactly).size() == 1);

    // Typing a lowercase prefix picks the first matching face, Liberation Serif, before any click.
    QTest::keyClicks(dialog.findChild<QLineEdit*>(), "liberation se");
    EXPECT_EQ(form.chosen, "Liberation Serif");
    QListWidgetItem* mono = list->findItems("Liberation Mono", Qt::MatchExactly).front();
    // The item is scrolled into view first so that the centre of its visual rect lies inside the
    // viewport where the click lands.
    list->scrollToItem(mono);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(mono).center());
    EXPECT_EQ(form.chosen, "Liberation Mono");
    test::ClickStandard(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
