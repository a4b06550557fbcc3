// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "ModalDialogs.h"
#include "MovementDialog.h"
#include "SliderInput.h"
#include "ViewFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using namespace virlo;
using test::FileText;

namespace {

// "Set Movement Parameters" opened from the Options menu of a real view, answered through its
// controls with real mouse and key events.
class MovementOptionsTest : public test::ViewFixture {
protected:
    // Runs the command; `act` answers the dialog and must close it.
    void RunMovement(std::function<void(MovementDialog&)> act)
    {
        // The handler is registered before the command runs so that it is already waiting when the
        // command opens the dialog.
        test::WhenModalShows<MovementDialog>(std::move(act));
        view->OnCommand(Cmd::MovementOptions);
    }
    // The two sliders are told apart only by their order among the dialog's children: the first is
    // the amount and the second is the degrees.
    static QSlider* AmountSlider(MovementDialog& d) { return d.findChildren<QSlider*>().at(0); }
    static QSlider* DegreesSlider(MovementDialog& d) { return d.findChildren<QSlider*>().at(1); }
    // Returns the text of the first checked radio button, or an empty string when none is checked.
    static QString Checked(MovementDialog& d)
    {
        for (QRadioButton* r : d.findChildren<QRadioButton*>())
            if (r->isChecked())
                return r->text();
        return {};
    }
    // Compares the running view's settings rather than the profile, so a test can tell a change to
    // the view apart from what was written to disk.
    void ExpectRunningView(float amount, float degrees, int mode)
    {
        EXPECT_FLOAT_EQ(view->GetSettings().movement, amount);
        EXPECT_FLOAT_EQ(view->GetSettings().deltaAngle, degrees);
        EXPECT_EQ(view->GetSettings().animation, mode);
    }
};

} // namespace

TEST_F(MovementOptionsTest, OpensOnTheRunningViewsValuesWithItsControls)
{
    // The profile holds 15 for the amount, so the first opening is expected to show 15 in both the
    // edit and the slider.
    profile->WriteInt("SIZES", "MOVEMENT", 15);
    Show();
    RunMovement([](MovementDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Set Movement Parameters");
        QStringList groups, radios;
        for (QGroupBox* g : d.findChildren<QGroupBox*>())
            groups << g->title();
        for (QRadioButton* r : d.findChildren<QRadioButton*>())
            radios << r->text();
        EXPECT_EQ(groups, (QStringList {"Animation", "Movement"}));
        EXPECT_EQ(radios, (QStringList {"Instant - jump directly to selected directories.",
                                        "Fast - Move to selected directory in one second.",
                                        "Slow - Move to selected directory in five seconds.",
                                        "None - No jump occurs when you double-click."}));
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        for (const char* text : {"Amount Per Move (absolute value X10)", "Degrees Per Rotation",
                                 "Controls movement using button bar and movement menu items."})
            EXPECT_TRUE(labels.contains(text)) << text;
        EXPECT_EQ(Checked(d), "Instant - jump directly to selected directories.");
        // The mode field stays hidden. Its text carries the chosen animation as a number, here 0
        // for Instant, because the fixture writes ANIMATION 0.
        EXPECT_FALSE(d.ModeField()->isVisible());
        EXPECT_EQ(d.ModeField()->text(), "0");
        QSlider* amount = AmountSlider(d);
        QSlider* degrees = DegreesSlider(d);
        EXPECT_EQ(test::EditBeside(amount)->text(), "15");
        EXPECT_EQ(amount->value(), 15);
        EXPECT_EQ(test::EditBeside(degrees)->text(), "30");
        // Both sliders start at 1 and tick every 5. Only their maxima differ: 50 for the amount
        // and 90 for the degrees.
        for (auto [slider, max] : {std::pair {amount, 50}, {degrees, 90}}) {
            EXPECT_EQ(slider->minimum(), 1);
            EXPECT_EQ(slider->maximum(), max);
            EXPECT_EQ(slider->tickInterval(), 5);
            EXPECT_EQ(slider->tickPosition(), QSlider::TicksBothSides);
        }
        test::Click(d, "Cancel");
    });
    // The dialog starts from the view, not from the profile.
    view->GetSettings().movement = 0.7f;
    RunMovement([](MovementDialog& d) {
        EXPECT_EQ(test::EditBeside(AmountSlider(d))->text(), "7");
        EXPECT_EQ(AmountSlider(d)->value(), 7);
        test::Click(d, "Cancel");
    });
}

TEST_F(MovementOptionsTest, SlidersPageByTenAndIgnoreArrowsHomeAndEnd)
{
    Show();
    // A movement of 2.5 opens as 25 on the amount slider, and 85 opens on the degrees slider. One
    // page of ten then lands on 15, and on 90 once 95 is clamped to the maximum.
    view->GetSettings().movement = 2.5f;
    view->GetSettings().deltaAngle = 85;
    RunMovement([](MovementDialog& d) {
        QSlider* amount = AmountSlider(d);
        test::PageDown(amount);
        EXPECT_EQ(amount->value(), 15);
        EXPECT_EQ(test::EditBeside(amount)->text(), "15");
        amount->setFocus();
        // Arrow, Home and End keys would move a plain QSlider, but here the value is expected to
        // stay at 15.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(amount, key);
        EXPECT_EQ(amount->value(), 15) << "the slider snaps back";
        EXPECT_EQ(test::EditBeside(amount)->text(), "15");
        test::PageUp(DegreesSlider(d));
        EXPECT_EQ(DegreesSlider(d)->value(), 90);
        test::Click(d, "Apply");
    });
    // Apply turns the slider's 15 into a movement of 1.5 and stores the raw 15 and 90 in the SIZES
    // section.
    ExpectRunningView(1.5f, 90, 0);
    EXPECT_EQ(profile->ReadInt("SIZES", "MOVEMENT", 0), 15);
    EXPECT_EQ(profile->ReadInt("SIZES", "DELTAANGLE", 0), 90);
}

TEST_F(MovementOptionsTest, ApplyWithSixtyWritesItThenKeepsTheDialogOpenWithTheRangeMessage)
{
    Show();
    bool stayedOpen = false;
    RunMovement([&](MovementDialog& d) {
        QSlider* amount = AmountSlider(d);
        // 60 lies outside the slider's range of 1 to 50, so the slider clamps to 50 while the edit
        // keeps 60.
        test::TypeInto(test::EditBeside(amount), "60");
        EXPECT_EQ(amount->value(), 50) << "the slider goes to its end";
        test::Click(d, "Apply");
        // This is read right after Apply and before Cancel closes the dialog, which shows that
        // Apply refused to close it.
        stayedOpen = d.isVisible();
        EXPECT_EQ(profile->ReadInt("SIZES", "MOVEMENT", 0), 60) << "written before the check";
        // After the range message, focus goes back to the amount edit so the value can be
        // corrected.
        EXPECT_TRUE(test::EditBeside(amount)->hasFocus());
        test::Click(d, "Cancel");
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Please enter an integer between 1 and 50.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
    // Refused, then cancelled: the camera still moves by what it moved by.
    ExpectRunningView(1.0f, 30, 0);
    const float x = view->GetCamera().x;
    view->OnCommand(Cmd::Right);
    EXPECT_FLOAT_EQ(view->GetCamera().x, x + 1.0f);
}

TEST_F(MovementOptionsTest, DefaultsThenCancelChangeTheRunningViewButNotTheProfile)
{
    Show();
    view->GetSettings().movement = 2.5f;
    view->GetSettings().deltaAngle = 45;
    const std::string before = FileText(profile->FilePath());
    RunMovement([](MovementDialog& d) {
        // Defaults fills in 10, 30 and Slow. Cancel afterwards still leaves movement 1.0 and mode
        // 2 in the view, while the profile file stays byte for byte as before.
        test::Click(d, "Defaults");
        EXPECT_EQ(test::EditBeside(AmountSlider(d))->text(), "10");
        EXPECT_EQ(test::EditBeside(DegreesSlider(d))->text(), "30");
        EXPECT_EQ(Checked(d), "Slow - Move to selected directory in five seconds.");
        test::Click(d, "Cancel");
    });
    ExpectRunningView(1.0f, 30, 2);
    EXPECT_EQ(FileText(profile->FilePath()), before);
}

TEST_F(MovementOptionsTest, DefaultsThenApplyStoreSlowInTheViewAndTheProfileAlike)
{
    Show();
    RunMovement([](MovementDialog& d) {
        test::Click(d, "Defaults");
        // Slow is mode 2 in the hidden field, and Apply writes the same 2 to ANIMATION.
        EXPECT_EQ(d.ModeField()->text(), "2");
        test::Click(d, "Apply");
    });
    ExpectRunningView(1.0f, 30, 2);
    EXPECT_EQ(profile->ReadInt("SIZES", "ANIMATION", -1), 2);
}

TEST_F(MovementOptionsTest, NoneThenADoubleClickSelectsTheBoxAndShowsItsDrawersWhereTheCameraIs)
{
    Show();
    RunMovement([](MovementDialog& d) {
        // Clicking the radio button by its text selects mode 3, None.
        test::Click(d, "None - No jump occurs when you double-click.");
        EXPECT_EQ(d.ModeField()->text(), "3");
        test::Click(d, "Apply");
    });
    EXPECT_EQ(view->GetSettings().animation, 3);
    EXPECT_EQ(profile->ReadInt("SIZES", "ANIMATION", -1), 3);

    // The camera is copied before the click so the test can show that the double-click leaves
    // position and heading untouched while still selecting sub and opening its drawers.
    const Camera before = view->GetCamera();
    Click("sub");
    QTest::mouseDClick(view->Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_TRUE(view->Selection().directorySelected);
    EXPECT_EQ(view->Selection().selectedDirectory, tree / "sub");
    // The presence of a.txt in the scene shows that sub's files are laid out as drawers.
    EXPECT_NE(Named("a.txt"), nullptr);
    const Camera& after = view->GetCamera();
    EXPECT_EQ(std::tuple(after.x, after.y, after.z, after.heading),
              std::tuple(before.x, before.y, before.z, before.heading));
}
