// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryChanges.h"

#include <string>
#include <vector>

namespace virlo {

// What the live refresh needs from the view: which directories are on show, whether it may change
// the scene now, and the change itself. The view implements it; tests record it.
class LiveRefreshHost {
public:
    virtual ~LiveRefreshHost() = default;
    // The directories whose changes would change the picture (the opened chain).
    virtual std::vector<std::string> ShownDirectories() const = 0;
    // False while something holds on to the scene or the tree: a flight, a file operation, a
    // dialog, a pressed mouse button.
    virtual bool CanRefreshNow() const = 0;
    // Reads the changed directories again and lays the scene out, keeping the camera, the current
    // directory, the drawers and the selection of what is still there.
    virtual void ShowChanges(const DirectoryChanges& changes) = 0;
};

} // namespace virlo
