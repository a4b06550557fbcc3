// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TempDir.h"
#include "XdgDirectories.h"

#include <string>

namespace virlo::test {

// A small desktop in a temporary directory: desktop entries, mimeapps.list files and programs,
// under base directories that the tests hand to the classes instead of the environment's. The MIME
// database itself stays the system's (text/plain for ".txt").
struct FakeDesktop {
    TempDir root;

    XdgDirectories Dirs() const
    {
        XdgDirectories dirs;
        dirs.configHome = root / "config";
        dirs.configDirs = {root / "etc"};
        dirs.dataHome = root / "data";
        dirs.dataDirs = {root / "system"};
        return dirs;
    }

    // An application entry in the system data directory (or `dataDir`).
    std::string AddApplication(const std::string& id, const std::string& exec, const std::string& mimeTypes,
                               const std::string& icon = "", const std::string& dataDir = "system") const
    {
        return root.MakeFileWith(dataDir + "/applications/" + id,
                                 "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec
                                     + "\nIcon=" + icon + "\nMimeType=" + mimeTypes + "\n");
    }

    // The user's mimeapps.list with one [Default Applications] line.
    void SetDefault(const std::string& type, const std::string& ids) const
    {
        root.MakeFileWith("config/mimeapps.list", "[Default Applications]\n" + type + "=" + ids + "\n");
    }
};

} // namespace virlo::test
