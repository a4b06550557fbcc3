// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virlo {

// What the file classes need of an application's desktop entry.
struct DesktopEntry {
    std::string id;      // "org.example.Editor.desktop"
    std::string name;    // Name=
    std::string program; // the first word of Exec=, a full path when it could be found on $PATH
    std::string icon;    // Icon=: a theme icon name or a full path; may be empty
    std::vector<std::string> mimeTypes;

    // Reads the entry at `path` under the desktop file id `id`. Nothing when the file is not an
    // application that can be started on its own (no Exec, Type other than Application, a program
    // that needs a terminal) or is marked Hidden.
    static std::optional<DesktopEntry> Read(const std::string& path, const std::string& id);

    // The first argument of an Exec= value (quotes and their escapes resolved).
    static std::string ExecProgram(const std::string& exec);
};

} // namespace virlo
