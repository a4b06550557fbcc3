// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class Profile;
struct Settings;

// The display-detail options ("Set View Options and Permissions"): hidden files, system files and
// file details in the drawers.
class DisplayDetailForm {
public:
    explicit DisplayDetailForm(const Settings& settings);

    bool hidden, system, fileDetails;

    void Defaults();
    // Writes HIDDEN, SYSTEM and FILEDETAILS and copies them into the record.
    void Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
