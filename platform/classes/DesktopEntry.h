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
    // Exec= as an ExecLine text, with the entry's own field codes (%i %c %k) already filled in and
    // the file codes left for the launch: "flatpak run org.example.Editor @@ %F @@".
    std::string command;
    std::string icon; // Icon=: a theme icon name or a full path; may be empty
    std::vector<std::string> mimeTypes;

    // Reads the entry at `path` under the desktop file id `id`. Nothing when the file is not an
    // application that can be started on its own (no valid Exec line, Type other than Application,
    // a program that needs a terminal, a TryExec program that is not there) or is marked Hidden.
    static std::optional<DesktopEntry> Read(const std::string& path, const std::string& id);
};

} // namespace virlo
