// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;

// The File and View menu commands that open a dialog on the view's model and then bring the scene
// up to date: file filter, sort order, create directory and the selected-items list; and the two
// shell dialogs, the association editor and the launch list, after which the view does nothing.
class FileMenuCommands : public CommandTarget {
public:
    explicit FileMenuCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

private:
    void FileFilter();
    void SortOrder();
    void SelectedList();
    void CreateDirectory();
    void Associate();
    void LaunchApplication();

    CVirloView& view_;
};

} // namespace virlo
