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
inline const std::vector<std::string> DisplayDetail = {"HIDDEN", "SYSTEM", "FILEDETAILS"};
inline const std::vector<std::string> Confirmation = {"FILEDEL", "DIRDEL", "MOVE", "COPY"};
} // namespace Keys

} // namespace virlo

namespace virlo {
// The colour field a ColorKey names.
Color& ColorField(Settings& settings, const ColorKey& key);
const Color& ColorField(const Settings& settings, const ColorKey& key);
// Reads one key into `into`, falling back to the value in `defaults`.
void ReadSettingKey(const Profile& profile, const SettingKey& key, const Settings& defaults, Settings& into);
} // namespace virlo
