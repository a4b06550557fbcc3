// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmationForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

// Any nonzero setting counts as on.
ConfirmationForm::ConfirmationForm(const Settings& s)
    : fileDel(s.fileDel != 0), dirDel(s.dirDel != 0), copy(s.copy != 0), move(s.move != 0), trash(s.trash != 0)
{
}

void ConfirmationForm::Defaults()
{
    // The defaults ask before all four operations and delete without using the Trash.
    fileDel = dirDel = copy = move = true;
    trash = false;
}

void ConfirmationForm::Apply(Profile& profile, Settings& settings) const
{
    settings.fileDel = fileDel;
    settings.dirDel = dirDel;
    settings.copy = copy;
    settings.move = move;
    settings.trash = trash;
    // Only the Confirmation group of keys is written to the profile, after the record is updated.
    WriteSettingKeys(profile, settings, Keys::Confirmation);
}

} // namespace virlo
