// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class Profile;
struct Settings;

// The confirmation options ("Set View Options and Permissions"): ask before deleting files, deleting
// a directory, copying, moving.
class ConfirmationForm {
public:
    explicit ConfirmationForm(const Settings& settings);

    bool fileDel, dirDel, copy, move;

    void Defaults();
    // Writes FILEDEL, DIRDEL, MOVE and COPY and copies them into the record.
    void Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
