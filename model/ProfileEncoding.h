// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <string>

namespace virlo {

class Profile;

// The encodings of the SIZES and COLORS sections.

// SIZES: empty or missing text gives `def`; otherwise the text's integer / `scale` (text that is
// not a number reads as 0).
float ReadScaled(const Profile& profile, const std::string& key, float scale, float def);
// SIZES: the integer a dialog holds (value x scale), as decimal text.
void WriteScaledText(Profile& profile, const std::string& key, int scaledValue);
// The integer that a scaled value is written as: value x scale to the nearest integer.
int ScaledInteger(float value, float scale);
// The value a scaled integer stands for, as the profile is read: integer / scale.
float ScaledValue(long scaledValue, float scale);

// COLORS: empty or missing text gives `def`; otherwise bits 0-7 red, 8-15 green, 16-23 blue, each
// /255; alpha always from `def`.
Color ReadColor(const Profile& profile, const std::string& key, const Color& def);
void WriteColor(Profile& profile, const std::string& key, const Color& color);
// red + 256 green + 65536 blue, each component trunc(x * 255).
long EncodeColor(const Color& color);
Color DecodeColor(long value, float alpha);

} // namespace virlo
