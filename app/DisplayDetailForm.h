// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class Profile;
struct Settings;

// The display-detail options ("Set View Options and Permissions"): hidden files, system files,
// file details in the drawers, and whether changes made by other programs show by themselves.
class DisplayDetailForm {
public:
    explicit DisplayDetailForm(const Settings& settings);

    bool hidden, system, fileDetails, liveRefresh;

    void Defaults();
    // Writes HIDDEN, SYSTEM, FILEDETAILS and LIVEREFRESH and copies them into the record.
    void Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
