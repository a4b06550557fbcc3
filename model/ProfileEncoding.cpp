// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileEncoding.h"

#include "Profile.h"
#include "SettingKeys.h"

#include <cmath>

namespace virlo {

float ReadScaled(const Profile& profile, const std::string& key, float scale, float def)
{
    // A missing key reads as "" and so falls back to `def`.
    const std::string text = profile.ReadString(Section::Sizes, key, "");
    if (text.empty())
        return def;
    // The leading integer is divided by the scale: "25" with scale 10 gives 2.5.
    return ScaledValue(ParseLeadingInteger(text), scale);
}

float ScaledValue(long scaledValue, float scale)
{
    return static_cast<float>(scaledValue) / scale;
}

void WriteScaledText(Profile& profile, const std::string& key, int scaledValue)
{
    profile.WriteInt(Section::Sizes, key, scaledValue);
}

int ScaledInteger(float value, float scale)
{
    // lround sends halves away from zero: 0.25 × 10 = 2.5 gives 3, which reads back as 0.3.
    return static_cast<int>(std::lround(value * scale));
}

namespace {

long Component(float x)
{
    // Clamped to one byte: 1.2 gives 306 and then 255; -0.1 gives -25 and then 0; 0.5 gives 127.
    const long c = static_cast<long>(x * 255.0f); // truncation toward zero
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}

} // namespace

long EncodeColor(const Color& color)
{
    // Pure red (1,0,0) encodes as 255; pure green (0,1,0) as 65280.
    return Component(color.r) + 256 * Component(color.g) + 65536 * Component(color.b);
}

Color DecodeColor(long value, float alpha)
{
    // Masking ignores any bits above 23. Alpha comes from the caller because the encoding carries
    // none.
    constexpr float kStep = 1.0f / 255.0f;
    return {static_cast<float>(value & 0xFF) * kStep, static_cast<float>((value >> 8) & 0xFF) * kStep,
            static_cast<float>((value >> 16) & 0xFF) * kStep, alpha};
}

Color ReadColor(const Profile& profile, const std::string& key, const Color& def)
{
    const std::string text = profile.ReadString(Section::Colors, key, "");
    if (text.empty())
        return def;
    return DecodeColor(ParseLeadingInteger(text), def.a);
}

void WriteColor(Profile& profile, const std::string& key, const Color& color)
{
    profile.WriteString(Section::Colors, key, std::to_string(EncodeColor(color)));
}

} // namespace virlo
