// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovementForm.h"

#include "RangeMessage.h"
#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

namespace {

// Both ends are inclusive: with kAmountLimits, 1 and 50 pass, while 0 and 51 fail.
bool Within(int value, const SliderLimits& limits)
{
    return value >= limits.min && value <= limits.max;
}

// The range is 0..kMaxMode, one past the last radio index of 3.
bool ModeWithinRange(int mode)
{
    return mode >= 0 && mode <= MovementForm::kMaxMode;
}

} // namespace

MovementForm::MovementForm(const Settings& settings)
{
    Load(settings);
}

// The constructor and Defaults share this, so opening values and defaults are read the same way.
void MovementForm::Load(const Settings& settings)
{
    amount = ScaledSetting(settings, "MOVEMENT");
    // The cast cuts toward zero: 30.7 degrees gives 30.
    degrees = static_cast<int>(settings.deltaAngle);
    mode = settings.animation;
}

void MovementForm::Defaults()
{
    // A default-built Settings holds the default values, so loading from it gives the defaults.
    Load(Settings {});
}

// The order matters: RangeError and the dialog's focus both deal with only the first bad field.
MovementForm::Field MovementForm::OutOfRange() const
{
    if (!Within(amount, kAmountLimits))
        return Field::Amount;
    if (!Within(degrees, kDegreesLimits))
        return Field::Degrees;
    if (!ModeWithinRange(mode))
        return Field::Mode;
    return Field::None;
}

std::string MovementForm::RangeError() const
{
    switch (OutOfRange()) {
    case Field::Amount: return IntegerRangeMessage(kAmountLimits.min, kAmountLimits.max);
    case Field::Degrees: return IntegerRangeMessage(kDegreesLimits.min, kDegreesLimits.max);
    case Field::Mode: return "Please choose one of the Animation settings.";
    case Field::None: break;
    }
    return {};
}

bool MovementForm::Apply(Profile& profile) const
{
    // A fresh Settings carries only the three values set here to WriteSettingKeys.
    Settings written;
    written.animation = mode;
    SetScaledSetting(written, "MOVEMENT", amount);
    SetScaledSetting(written, "DELTAANGLE", degrees);
    WriteSettingKeys(profile, written, Keys::Movement);
    // The check comes after the write, so an out-of-range value is stored while the call still
    // returns false.
    return OutOfRange() == Field::None;
}

void MovementForm::TakeInto(Settings& settings) const
{
    // Each field is taken on its own: amount 0 with degrees 45 still updates the degrees.
    if (Within(amount, kAmountLimits))
        SetScaledSetting(settings, "MOVEMENT", amount);
    if (Within(degrees, kDegreesLimits))
        SetScaledSetting(settings, "DELTAANGLE", degrees);
    if (ModeWithinRange(mode))
        settings.animation = mode;
}

} // namespace virlo
