// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Whatever handles menu, toolbar and accelerator commands: the frame asks it before showing a menu
// or refreshing the toolbar whether a command is enabled or checked, and hands it the commands.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Whether this target handles `id` at all; commands nobody handles are shown disabled.
    virtual bool HandlesCommand(int id) const = 0;
    virtual bool IsCommandEnabled(int id) const = 0;
    virtual bool IsCommandChecked(int id) const = 0;
    virtual void OnCommand(int id) = 0;
};

} // namespace virlo
