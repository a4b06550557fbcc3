// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;
class Profile;

// The commands whose dialogs belong to the application's settings: "D&isplay Detail" and
// "C&onfirmation". They edit the view's settings record and then bring the view up to date.
class SettingsCommands : public CommandTarget {
public:
    SettingsCommands(CVirloView& view, Profile& profile) : view_(view), profile_(profile) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

private:
    void DisplayDetail();
    void Confirmation();

    CVirloView& view_;
    Profile& profile_;
};

} // namespace virlo
