// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovementForm.h"
#include "Profile.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace virlo;
using test::FileText;

namespace {

// Only the three fields the form reads are changed; everything else keeps the Settings defaults.
Settings Moving(float amount, float degrees, int mode)
{
    Settings s;
    s.movement = amount;
    s.deltaAngle = degrees;
    s.animation = mode;
    return s;
}

} // namespace

TEST(MovementForm, OpensWithTheViewsAmountTimesTenAndWholeDegrees)
{
    struct Case {
        float amount, degrees;
        int shownAmount, shownDegrees;
    };
    // The amount is shown times ten and the degrees are cut to whole numbers rather than rounded:
    // 0.7 gives 7, 5.0 gives 50, and 89.9 gives 89, not 90.
    for (const Case& c : {Case {1.5f, 30, 15, 30}, {0.7f, 45, 7, 45}, {0.1f, 89.9f, 1, 89}, {5.0f, 1, 50, 1}}) {
        const MovementForm form(Moving(c.amount, c.degrees, 3));
        EXPECT_EQ(form.amount, c.shownAmount) << c.amount;
        EXPECT_EQ(form.degrees, c.shownDegrees) << c.degrees;
        EXPECT_EQ(form.mode, 3);
    }
}

TEST(MovementForm, PageStepsGoByTenAndStopAtTheEnds)
{
    struct Case {
        const SliderLimits& limits;
        int from, direction, to;
    };
    const SliderLimits& amount = MovementForm::kAmountLimits;
    const SliderLimits& degrees = MovementForm::kDegreesLimits;
    // A page step moves ten and stops at the ends: amount 25 down gives 15, both 11 and 5 down
    // give 1, 45 up gives 50; degrees 85 up gives 90 and 30 up gives 40.
    for (const Case& c : {Case {amount, 5, -1, 1}, {amount, 10, -1, 1}, {amount, 11, -1, 1}, {amount, 25, -1, 15},
                          {amount, 45, +1, 50}, {amount, 50, +1, 50}, {degrees, 85, +1, 90}, {degrees, 30, +1, 40},
                          {degrees, 5, -1, 1}})
        EXPECT_EQ(c.limits.PageStep(c.from, c.direction), c.to) << c.from << " by " << c.direction;
    EXPECT_EQ(amount.tick, 5);
    EXPECT_EQ(degrees.tick, 5);
    // A typed number is kept as typed for Apply to judge; it never goes negative.
    EXPECT_EQ(amount.Typed(60), 60);
    // Like 60 above the amount maximum, 0 below the degrees minimum is kept; only OutOfRange and
    // Apply turn such values down.
    EXPECT_EQ(degrees.Typed(0), 0);
    EXPECT_EQ(amount.typedMin, 0);
}

TEST(MovementForm, ApplyWritesTheThreeKeysInOrderBeforeTheRangeCheck)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    MovementForm form(Settings {});
    form.amount = 60;
    form.degrees = 45;
    form.mode = 1;
    // Apply writes first and checks afterwards: amount 60 reaches the file as MOVEMENT=60 even
    // though Apply returns false.
    EXPECT_FALSE(form.Apply(profile));
    // The keys land under [SIZES] in the order ANIMATION, MOVEMENT, DELTAANGLE, and the stored
    // amount is the form's whole number, not divided by ten.
    EXPECT_EQ(FileText(profile.FilePath()), "[SIZES]\nANIMATION=1\nMOVEMENT=60\nDELTAANGLE=45\n");
    EXPECT_EQ(form.RangeError(), "Please enter an integer between 1 and 50.");

    form.amount = 50;
    EXPECT_TRUE(form.Apply(profile));
    EXPECT_EQ(form.RangeError(), "");
    // The next start reads what was written, also what the range check turned down.
    form.amount = 0;
    form.Apply(profile);
    Settings next;
    next.Load(profile, "/data/", false);
    // The rejected amount 0 was written, so the next start reads movement 0 rather than any
    // default.
    EXPECT_FLOAT_EQ(next.movement, 0.0f);
    EXPECT_FLOAT_EQ(next.deltaAngle, 45.0f);
    EXPECT_EQ(next.animation, 1);
}

TEST(MovementForm, RangeErrorsNameTheFirstFieldOutOfRange)
{
    struct Case {
        int amount, degrees, mode;
        MovementForm::Field field;
        std::string message;
    };
    // Fields are checked in the order amount, degrees, mode, and only the first one out of range
    // is named: {0, 91, 0} reports Amount although 91 degrees is also out. Valid modes run from 0
    // to 4.
    for (const Case& c : {Case {1, 1, 0, MovementForm::Field::None, ""},
                          {50, 90, 4, MovementForm::Field::None, ""},
                          {0, 91, 0, MovementForm::Field::Amount, "Please enter an integer between 1 and 50."},
                          {51, 30, 2, MovementForm::Field::Amount, "Please enter an integer between 1 and 50."},
                          {10, 0, 2, MovementForm::Field::Degrees, "Please enter an integer between 1 and 90."},
                          {10, 91, 2, MovementForm::Field::Degrees, "Please enter an integer between 1 and 90."},
                          {10, 30, 5, MovementForm::Field::Mode, "Please choose one of the Animation settings."},
                          {10, 30, -1, MovementForm::Field::Mode, "Please choose one of the Animation settings."}}) {
        MovementForm form(Settings {});
        form.amount = c.amount;
        form.degrees = c.degrees;
        form.mode = c.mode;
        EXPECT_EQ(form.OutOfRange(), c.field) << c.amount << " " << c.degrees << " " << c.mode;
        EXPECT_EQ(form.RangeError(), c.message);
    }
}

TEST(MovementForm, DefaultsAreTenThirtyAndSlowAndTheViewTakesOnlyValuesInRange)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    MovementForm form(Moving(2.5f, 45, 0));
    // Defaults changes only the form's three fields; as the empty file below shows, nothing
    // reaches the profile.
    form.Defaults();
    EXPECT_EQ(form.amount, 10);
    EXPECT_EQ(form.degrees, 30);
    EXPECT_EQ(form.mode, 2);
    EXPECT_EQ(FileText(profile.FilePath()), "") << "Defaults writes nothing";

    Settings view = Moving(2.5f, 45, 0);
    form.TakeInto(view);
    // TakeInto divides the amount by ten, so 10 gives a movement of 1.0.
    EXPECT_FLOAT_EQ(view.movement, 1.0f);
    EXPECT_FLOAT_EQ(view.deltaAngle, 30.0f);
    EXPECT_EQ(view.animation, 2);

    // Typed out of range and cancelled: the camera keeps moving by what it moved by.
    form.amount = 0;
    form.degrees = 400;
    form.mode = 3;
    // Each field is judged on its own: amount 0 and 400 degrees are out of range and left alone,
    // while mode 3 is valid and taken.
    form.TakeInto(view);
    EXPECT_FLOAT_EQ(view.movement, 1.0f);
    EXPECT_FLOAT_EQ(view.deltaAngle, 30.0f);
    EXPECT_EQ(view.animation, 3);
}
