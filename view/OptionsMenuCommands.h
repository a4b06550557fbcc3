// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;

// The Options menu commands built so far: "Sou&nd" and "&Music".
class OptionsMenuCommands : public CommandTarget {
public:
    explicit OptionsMenuCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

private:
    CVirloView& view_;
};

} // namespace virlo
