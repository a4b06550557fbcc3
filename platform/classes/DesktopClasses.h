// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesView.h"
#include "DesktopEntry.h"
#include "XdgDirectories.h"

#include <map>
#include <set>

class QMimeType;

namespace virlo {

// The desktop's file associations, shown as file-class keys (read-only):
//   ".ext"                          → the MIME type of the extension ("text/plain")
//   "text/plain"                    → the type's comment ("Plain text document")
//   "text/plain\shell\open\command" → the default application's Exec line (an ExecLine text,
//                                     its file codes kept: "/usr/bin/gedit %U")
//   "text/plain\DefaultIcon"        → the default application's icon name or path
// Extensions and types come from the MIME database (QMimeDatabase); the default application from
// the mimeapps.list files and the desktop entries under the given base directories, read once when
// the object is made.
class DesktopClasses : public ClassesView {
public:
    explicit DesktopClasses(const XdgDirectories& dirs);

    bool HasKey(const std::string& path) const override;
    std::optional<std::string> DefaultValue(const std::string& path) const override;
    std::vector<std::string> Subkeys(const std::string& path) const override;

    // The application that opens files of `mimeType` (or of the nearest type it is a kind of,
    // such as text/plain for a C source), or none.
    const DesktopEntry* DefaultApplication(const std::string& mimeType) const;

private:
    struct Associations {
        std::map<std::string, std::vector<std::string>> defaults, added, removed;
    };

    void ScanApplications(const XdgDirectories& dirs);
    void ReadMimeAppsLists(const XdgDirectories& dirs);
    const DesktopEntry* ApplicationFor(const std::string& typeName) const;
    const DesktopEntry* Installed(const std::string& id) const;
    // The canonical name of the MIME type called `name`, ignoring case; nothing for no such type.
    static std::optional<std::string> TypeNamed(const std::string& name);
    static std::optional<std::string> TypeOfExtension(const std::string& dotExtension);

    std::map<std::string, DesktopEntry> apps_;
    // For each MIME type, the ids of the entries that declare it, most important directory first.
    std::map<std::string, std::vector<std::string>> declaring_;
    std::vector<Associations> lists_;   // most important first
};

} // namespace virlo
