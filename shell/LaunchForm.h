// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LaunchList.h"

#include <string>

namespace virlo {

class Launcher;
class Prompter;

// The buttons of "Launch Program" over the launch list. `current` is the list's current item, -1
// for none. Launching goes through the Launcher (a program is started, a document opened with its
// associated program); a start that fails is reported, as a double-click on a drawer reports it.
class LaunchForm {
public:
    LaunchForm(Profile& profile, Launcher& launcher, Prompter& prompter);

    LaunchList& List() { return list_; }
    const LaunchList& List() const { return list_; }

    // "Launch": with no current item the message "You need to select a file from the list ..." and
    // false (the dialog stays open); otherwise the program is launched and true: the dialog closes,
    // whatever the launch did.
    bool Launch(int current);
    // A double-click on an item: launches it and returns true (the dialog closes); with no current
    // item nothing is launched and the dialog stays (false).
    bool LaunchOnDoubleClick(int current);
    // "Add Program" after the chooser's OK: the path goes under the next free index; the list is
    // loaded again.
    void AddProgram(const std::string& path);
    // "Remove Program": with no current item the selection message; otherwise the entry leaves the
    // profile and the list is loaded again, or, when it cannot, "VIRLO was not able to delete this
    // entry from your VIRLO.INI file, ..." and nothing changes.
    void RemoveProgram(int current);

private:
    bool HasItem(int current) const { return current >= 0 && current < list_.Count(); }
    void ShowSelectionMessage();

    LaunchList list_;
    Launcher& launcher_;
    Prompter& prompter_;
};

} // namespace virlo
