// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"
#include "KeyedControl.h"

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Change the Scene's Colors" without widgets: the eight row colours, the floor, the text, the
// directory outline and the selected directory. Colours reach the scene through a new layout, so
// the view lays the rows out again after Apply.
class ColorsForm {
public:
    // The colour buttons, in the dialog's order.
    static constexpr std::array<KeyedControl, 12> kButtons = {{
        {"Root Directory", "ROW1"},
        {"First Row", "ROW2"},
        {"Second Row", "ROW3"},
        {"Third Row", "ROW4"},
        {"Fourth Row", "ROW5"},
        {"Fifth Row", "ROW6"},
        {"Sixth Row", "ROW7"},
        {"Eighth and Higher", "ROW8"},
        {"Floor", "FLOOR"},
        {"Text", "TEXT"},
        {"Directory Outline", "LINE"},
        {"Selected Directory", "SELCOLOR"},
    }};
    // The first eight buttons stand in the group of directory colours, the rest in the other.
    static constexpr int kDirectoryColors = 8;

    // Opening: the twelve colours of the record.
    explicit ColorsForm(const Settings& settings);

    std::array<Color, kButtons.size()> colors; // in kButtons order

    // The built-in colours, into the form only.
    void Defaults();
    // Copies the colours into the record and writes ROW1..ROW8, TEXT, LINE, SELCOLOR, FLOOR.
    void Apply(Profile& profile, Settings& settings) const;

private:
    void Load(const Settings& settings);
};

} // namespace virlo
