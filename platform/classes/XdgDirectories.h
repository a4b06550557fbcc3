// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// The desktop's base directories, most important first, and the names of the running desktop
// (lower-cased, for "<desktop>-mimeapps.list"). Tests build one that points into a temporary
// directory instead of reading the environment.
struct XdgDirectories {
    std::string configHome;
    std::vector<std::string> configDirs;
    std::string dataHome;
    std::vector<std::string> dataDirs;
    std::vector<std::string> desktops;

    // From $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME, $XDG_DATA_DIRS and
    // $XDG_CURRENT_DESKTOP, with the standard defaults for unset variables.
    static XdgDirectories FromEnvironment();

    // The "applications" directories, most important first.
    std::vector<std::string> ApplicationDirs() const;
    // Every mimeapps.list (and the older defaults.list) that may exist, most important first.
    std::vector<std::string> MimeAppsLists() const;
};

} // namespace virlo
