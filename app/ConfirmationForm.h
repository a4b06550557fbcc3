// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class Profile;
struct Settings;

// The confirmation options ("Set View Options and Permissions"): ask before deleting files, deleting
// a directory, copying, moving; and whether Delete moves to the Trash.
class ConfirmationForm {
public:
    explicit ConfirmationForm(const Settings& settings);

    bool fileDel, dirDel, copy, move, trash;

    void Defaults();
    // Writes FILEDEL, DIRDEL, MOVE, COPY and TRASH and copies them into the record.
    void Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
