// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"
#include "Settings.h"

#include <string>
#include <variant>
#include <vector>

namespace virlo {

// Profile sections.
namespace Section {
inline constexpr const char* Options = "OPTIONS";
inline constexpr const char* Sizes = "SIZES";
inline constexpr const char* Colors = "COLORS";
inline constexpr const char* Sound = "SOUND";
inline constexpr const char* Location = "LOCATION";
inline constexpr const char* LaunchList = "LAUNCH_LIST";
} // namespace Section

// One table of every key of the Settings record: its section, encoding, default and field. Loading,
// the dialogs' Apply and the tests all go through it, so a default is written down exactly once
// (the field initialisers of Settings, which the table reads back for defaults).
struct IntKey {
    const char* section;
    const char* key;
    int Settings::*field;
};
struct ScaledKey { // section SIZES: written as value x scale, read as integer / scale
    const char* key;
    float scale;
    float Settings::*field;
};
struct ColorKey { // section COLORS: red + 256 green + 65536 blue, alpha from the default
    const char* key;
    Color Settings::*field;
    int rowIndex; // for ROW1..ROW8 (field is then null), else -1
};
struct StringKey {
    const char* section;
    const char* key;
    std::string Settings::*field;
};
using SettingKey = std::variant<IntKey, ScaledKey, ColorKey, StringKey>;

// Every key, in the order the view loads them.
const std::vector<SettingKey>& SettingKeyTable();
// The entry of a key name (exact upper-case name); nullptr when there is none.
const SettingKey* FindSettingKey(const std::string& key);

// Writes the listed keys of `settings` to the profile with their encodings (a dialog's Apply).
void WriteSettingKeys(Profile& profile, const Settings& settings, const std::vector<std::string>& keys);

// The key names of one dialog's Apply, in one place each.
namespace Keys {
inline const std::vector<std::string> DisplayDetail = {"HIDDEN", "SYSTEM", "FILEDETAILS", "LIVEREFRESH"};
inline const std::vector<std::string> Confirmation = {"FILEDEL", "DIRDEL", "MOVE", "COPY", "TRASH"};
inline const std::vector<std::string> Colors = {"ROW1", "ROW2", "ROW3", "ROW4", "ROW5", "ROW6",
                                                "ROW7", "ROW8", "TEXT", "LINE", "SELCOLOR", "FLOOR"};
inline const std::vector<std::string> Sizes = {"WIDE", "DEEP", "HEIGHT", "XSPACE", "ZSPACE"};
inline const std::vector<std::string> Lighting = {"AMBIENT",   "DIFFUSE",   "SPECULAR",      "LIGHTPOSX",
                                                  "LIGHTPOSY", "LIGHTPOSZ", "SHADEMODELFLAT"};
inline const std::vector<std::string> Floor = {"GRIDCOLOR", "GRIDTYPE", "GRIDXSPACE", "GRIDZSPACE"};
inline const std::vector<std::string> DisplaySpeed = {"SHADEMODELFLAT",  "LINEFONTS", "FILEDETAILS",  "DIROUTLINE",
                                                      "DIRNAMEFACEONLY", "GRIDTYPE",  "IGNOREDISTANT"};
inline const std::vector<std::string> Layout = {"LAYOUT"};
inline const std::vector<std::string> Font = {"FONTNAME"};
inline const std::vector<std::string> Movement = {"ANIMATION", "MOVEMENT", "DELTAANGLE"};
} // namespace Keys

} // namespace virlo

namespace virlo {
// The colour field a ColorKey names.
Color& ColorField(Settings& settings, const ColorKey& key);
const Color& ColorField(const Settings& settings, const ColorKey& key);
// Reads one key into `into`, falling back to the value in `defaults`.
void ReadSettingKey(const Profile& profile, const SettingKey& key, const Settings& defaults, Settings& into);

// The colour field of a COLORS key (ROW1..ROW8 included). The key must be a colour key of the
// table; any other name is a programming error and throws std::out_of_range.
Color& ColorSetting(Settings& settings, const std::string& key);
const Color& ColorSetting(const Settings& settings, const std::string& key);
// A scaled SIZES key as the integer a dialog shows and the profile holds: value x scale, to the
// nearest integer, so that 0.15 under HEIGHT is 15 however the float came out. Same key rule.
int ScaledSetting(const Settings& settings, const std::string& key);
// Sets a scaled SIZES key from that integer exactly as loading reads it back (integer / scale).
void SetScaledSetting(Settings& settings, const std::string& key, int scaled);
} // namespace virlo
