// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingKeys.h"

#include "Profile.h"
#include "ProfileEncoding.h"

#include <stdexcept>
#include <type_traits>

namespace virlo {

namespace {

// Palette rows have no member pointer; rowIndex picks an element of Settings::row. Every other
// colour key uses -1 together with a field pointer.
ColorKey Row(const char* key, int index)
{
    return ColorKey {key, nullptr, index};
}

// Merges the lambdas into one visitor so std::visit calls the one matching the variant's
// alternative. Its type is deduced from the lambdas without a deduction guide, which C++20
// aggregates allow.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

const std::vector<SettingKey>& SettingKeyTable()
{
    using S = Settings;
    // A function-local static is built once, on first use. Because the vector is never changed
    // afterwards, the pointers FindSettingKey returns and the references KeyOfKind returns stay
    // valid. Note that SHADEMODELFLAT is an integer stored in the COLORS section.
    static const std::vector<SettingKey> table = {
        IntKey {Section::Sizes, "ANIMATION", &S::animation},
        IntKey {Section::Sizes, "LAYOUT", &S::layout},
        ScaledKey {"MOVEMENT", 10, &S::movement},
        ScaledKey {"DELTAANGLE", 1, &S::deltaAngle},
        ScaledKey {"WIDE", 10, &S::wide},
        ScaledKey {"DEEP", 10, &S::deep},
        ScaledKey {"XSPACE", 10, &S::xSpace},
        ScaledKey {"ZSPACE", 5, &S::zSpace},
        ScaledKey {"HEIGHT", 100, &S::height},
        ScaledKey {"GRIDXSPACE", 1, &S::gridXSpace},
        ScaledKey {"GRIDZSPACE", 1, &S::gridZSpace},
        IntKey {Section::Sizes, "GRIDTYPE", &S::gridType},
        ScaledKey {"LIGHTPOSX", 1, &S::lightPosX},
        ScaledKey {"LIGHTPOSY", 1, &S::lightPosY},
        ScaledKey {"LIGHTPOSZ", 1, &S::lightPosZ},
        Row("ROW1", 0), Row("ROW2", 1), Row("ROW3", 2), Row("ROW4", 3),
        Row("ROW5", 4), Row("ROW6", 5), Row("ROW7", 6), Row("ROW8", 7),
        ColorKey {"TEXT", &S::text, -1},
        ColorKey {"LINE", &S::line, -1},
        ColorKey {"FLOOR", &S::floor, -1},
        ColorKey {"SELCOLOR", &S::selColor, -1},
        ColorKey {"SPECULAR", &S::specular, -1},
        ColorKey {"AMBIENT", &S::ambient, -1},
        ColorKey {"DIFFUSE", &S::diffuse, -1},
        ColorKey {"GRIDCOLOR", &S::gridColor, -1},
        IntKey {Section::Options, "HIDDEN", &S::hidden},
        IntKey {Section::Options, "SYSTEM", &S::system},
        IntKey {Section::Options, "FILEDEL", &S::fileDel},
        IntKey {Section::Options, "DIRDEL", &S::dirDel},
        IntKey {Section::Options, "MOVE", &S::move},
        IntKey {Section::Options, "COPY", &S::copy},
        IntKey {Section::Options, "FILEDETAILS", &S::fileDetails},
        IntKey {Section::Options, "FILESORTORDER", &S::fileSortOrder},
        IntKey {Section::Options, "DIROUTLINE", &S::dirOutline},
        IntKey {Section::Options, "DIRNAMEFACEONLY", &S::dirNameFaceOnly},
        IntKey {Section::Options, "LINEFONTS", &S::lineFonts},
        IntKey {Section::Options, "IGNOREDISTANT", &S::ignoreDistant},
        StringKey {Section::Options, "FONTNAME", &S::fontName},
        StringKey {Section::Options, "FLOPPYA", &S::floppyA},
        StringKey {Section::Options, "FLOPPYB", &S::floppyB},
        IntKey {Section::Options, "LIVEREFRESH", &S::liveRefresh},
        IntKey {Section::Options, "TRASH", &S::trash},
        IntKey {Section::Colors, "SHADEMODELFLAT", &S::shadeModelFlat},
        IntKey {Section::Sound, "SOUNDON", &S::soundOn},
        IntKey {Section::Sound, "VOLUME", &S::volume},
        StringKey {Section::Sound, "SHORTSOUND", &S::shortSound},
        StringKey {Section::Sound, "LONGSOUND", &S::longSound},
        StringKey {Section::Sound, "EXPANDSOUND", &S::expandSound},
        StringKey {Section::Sound, "SELECTSOUND", &S::selectSound},
        StringKey {Section::Sound, "DELETESOUND", &S::deleteSound},
        StringKey {Section::Sound, "COMPLETESOUND", &S::completeSound},
        IntKey {Section::Sound, "MUSIC", &S::music},
        StringKey {Section::Sound, "SONG_NAME", &S::songName},
    };
    return table;
}

const SettingKey* FindSettingKey(const std::string& key)
{
    for (const SettingKey& entry : SettingKeyTable()) {
        // Each alternative has a `key` member, which the generic lambda returns. Comparing
        // std::string with a const char* compares contents, case-sensitively.
        const char* name = std::visit([](const auto& k) { return k.key; }, entry);
        if (key == name)
            return &entry;
    }
    return nullptr;
}

Color& ColorField(Settings& s, const ColorKey& k)
{
    // For a row, the null field pointer is never dereferenced. For every other colour key, the
    // field pointer must be set.
    return k.rowIndex >= 0 ? s.row[k.rowIndex] : s.*(k.field);
}

const Color& ColorField(const Settings& s, const ColorKey& k)
{
    return k.rowIndex >= 0 ? s.row[k.rowIndex] : s.*(k.field);
}

void ReadSettingKey(const Profile& profile, const SettingKey& entry, const Settings& defaults,
                    Settings& into)
{
    // Each kind reads with the value from `defaults` as its fallback, so a missing key leaves the
    // default in `into`. Scaled keys always read from SIZES and colours from COLORS; int and
    // string keys carry their own section.
    std::visit(Overloaded {
                   [&](const IntKey& k) { into.*(k.field) = profile.ReadInt(k.section, k.key, defaults.*(k.field)); },
                   [&](const ScaledKey& k) { into.*(k.field) = ReadScaled(profile, k.key, k.scale, defaults.*(k.field)); },
                   [&](const ColorKey& k) { ColorField(into, k) = ReadColor(profile, k.key, ColorField(defaults, k)); },
                   [&](const StringKey& k) { into.*(k.field) = profile.ReadString(k.section, k.key, defaults.*(k.field)); },
               },
               entry);
}

namespace {

template <class Key>
const Key& KeyOfKind(const std::string& name)
{
    // An unknown name and a name of another kind both throw: for example, ColorSetting with
    // "MOVEMENT" throws, because MOVEMENT is a scaled key.
    const SettingKey* entry = FindSettingKey(name);
    if (!entry || !std::holds_alternative<Key>(*entry))
        throw std::out_of_range("no such setting key: " + name);
    return std::get<Key>(*entry);
}

} // namespace

Color& ColorSetting(Settings& settings, const std::string& key)
{
    // Returns a reference into `settings`, so a dialog can edit the colour in place.
    return ColorField(settings, KeyOfKind<ColorKey>(key));
}

const Color& ColorSetting(const Settings& settings, const std::string& key)
{
    return ColorField(settings, KeyOfKind<ColorKey>(key));
}

int ScaledSetting(const Settings& settings, const std::string& key)
{
    const ScaledKey& k = KeyOfKind<ScaledKey>(key);
    // MOVEMENT has scale 10, so 1.25 becomes lround(12.5) = 13.
    return ScaledInteger(settings.*(k.field), k.scale);
}

void SetScaledSetting(Settings& settings, const std::string& key, int scaled)
{
    const ScaledKey& k = KeyOfKind<ScaledKey>(key);
    // The inverse of ScaledSetting: 13 becomes 1.3, so a value passed through the dialog keeps
    // only the scale's precision.
    settings.*(k.field) = ScaledValue(scaled, k.scale);
}

void WriteSettingKeys(Profile& profile, const Settings& settings, const std::vector<std::string>& keys)
{
    for (const std::string& name : keys) {
        // Unknown names are skipped silently here, whereas the accessors above throw.
        const SettingKey* entry = FindSettingKey(name);
        if (!entry)
            continue;
        // A scaled value is written as its rounded integer, and a colour as its encoded integer,
        // so alpha is never stored.
        std::visit(Overloaded {
                       [&](const IntKey& k) { profile.WriteInt(k.section, k.key, settings.*(k.field)); },
                       [&](const ScaledKey& k) { WriteScaledText(profile, k.key, ScaledInteger(settings.*(k.field), k.scale)); },
                       [&](const ColorKey& k) { WriteColor(profile, k.key, ColorField(settings, k)); },
                       [&](const StringKey& k) { profile.WriteString(k.section, k.key, settings.*(k.field)); },
                   },
                   *entry);
    }
}

} // namespace virlo
