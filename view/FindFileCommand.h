// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

#include <string>

namespace virlo {

class CVirloView;

// The File menu's "Fi&nd File": the "Search For File" dialog, then the flight to the chosen match.
class FindFileCommand : public CommandTarget {
public:
    explicit FindFileCommand(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

    // Where the search starts: the current directory (the directory part of it, should it be no
    // directory), or the tree's root when there is none.
    std::string StartDirectory() const;
    // Opens the tree from the root down to the directory of `path`, shows that directory's drawers
    // and travels to the drawer of `path`. It stops, the tree opened, when the directory has no
    // box in the scene (a hidden one while hidden files are not shown), and with the drawers shown
    // when the file has no drawer (the file filter leaves it out). A path outside the shown tree
    // changes nothing.
    void TravelToMatch(const std::string& path);

private:
    CVirloView& view_;
};

} // namespace virlo
