// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;

// The View menu commands the view handles itself: "&Vert Scroll As Depth" (checked in depth mode),
// "&Refresh" and "&Clear File Details".
class ViewMenuCommands : public CommandTarget {
public:
    explicit ViewMenuCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int id) const override;
    void OnCommand(int id) override;

private:
    void Refresh();
    void ClearFileDetails();

    CVirloView& view_;
};

} // namespace virlo
