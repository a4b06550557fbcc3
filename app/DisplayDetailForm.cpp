// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayDetailForm.h"

#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

// Any nonzero value in the settings record counts as on.
DisplayDetailForm::DisplayDetailForm(const Settings& s)
    : hidden(s.hidden != 0), system(s.system != 0), fileDetails(s.fileDetails != 0), liveRefresh(s.liveRefresh != 0)
{
}

// Hidden and system files stay out of view; file details and live refresh are on.
void DisplayDetailForm::Defaults()
{
    hidden = false;
    system = false;
    fileDetails = true;
    liveRefresh = true;
}

// The record takes the new values before WriteSettingKeys is handed it with the display-detail key
// group.
void DisplayDetailForm::Apply(Profile& profile, Settings& settings) const
{
    settings.hidden = hidden;
    settings.system = system;
    settings.fileDetails = fileDetails;
    settings.liveRefresh = liveRefresh;
    WriteSettingKeys(profile, settings, Keys::DisplayDetail);
}

} // namespace virlo
