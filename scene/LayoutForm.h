// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Directory Layout Options" without widgets: how each row of directories stands relative to the
// root or to its parent (LAYOUT 0, 1 or 2, the index into kChoices).
class LayoutForm {
public:
    static constexpr std::array<const char*, 3> kChoices = {
        "Directories rows centered behind the root directory.",
        "Directories rows centered relative to each parent.",
        "Directories rows offset to the right from each parent.",
    };

    explicit LayoutForm(const Settings& settings);

    // A value from the profile outside 0..2 selects no choice and stays as it is until one is made.
    int layout;

    // Centred relative to each parent.
    void Defaults();
    // Stores LAYOUT and writes it to SIZES.
    void Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
