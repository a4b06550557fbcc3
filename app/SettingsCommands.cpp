// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsCommands.h"

#include "CVirloView.h"
#include "CommandTable.h"
#include "ConfirmationDialog.h"
#include "DisplayDetailDialog.h"

namespace virlo {

// Only these two ids are handled, and both are always enabled and never checked.
bool SettingsCommands::HandlesCommand(int id) const
{
    return id == Cmd::DisplayDetail || id == Cmd::Confirmation;
}

void SettingsCommands::OnCommand(int id)
{
    if (id == Cmd::DisplayDetail)
        DisplayDetail();
    else if (id == Cmd::Confirmation)
        Confirmation();
}

void SettingsCommands::DisplayDetail()
{
    Settings& settings = view_.GetSettings();
    DisplayDetailForm form(settings);
    DisplayDetailDialog dialog(form, &view_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // This is computed before Apply, which overwrites the record; after it, the comparison could
    // never find a change. Only hidden and system decide whether visibility changed.
    const bool visibilityChanged = form.hidden != (settings.hidden != 0) || form.system != (settings.system != 0);
    form.Apply(profile_, settings);
    // Both view updates run on every accept, even when no box was changed.
    view_.ApplyLiveRefreshSetting();
    view_.AfterDisplayOptionsChanged(visibilityChanged);
}

void SettingsCommands::Confirmation()
{
    Settings& settings = view_.GetSettings();
    ConfirmationForm form(settings);
    ConfirmationDialog dialog(form, &view_);
    // Cancel changes nothing: whatever was ticked or unticked, every operation still asks as before.
    if (dialog.exec() == QDialog::Accepted)
        form.Apply(profile_, settings);
}

} // namespace virlo
