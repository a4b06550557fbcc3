// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopEntry.h"

#include "DesktopKeyFile.h"
#include "ExecLine.h"
#include "ProgramFile.h"

namespace virlo {

namespace {
constexpr const char* kGroup = "Desktop Entry";
} // namespace

std::optional<DesktopEntry> DesktopEntry::Read(const std::string& path, const std::string& id)
{
    const DesktopKeyFile file = DesktopKeyFile::Read(path);
    // A terminal program started without a terminal would wait unseen for input that never comes.
    if (file.Value(kGroup, "Type").value_or("") != "Application" || file.Value(kGroup, "Hidden") == "true"
        || file.Value(kGroup, "Terminal") == "true")
        return std::nullopt;
    // TryExec names a file that shows whether the application is installed at all.
    if (const std::optional<std::string> probe = file.String(kGroup, "TryExec"); probe && !FindProgram(*probe))
        return std::nullopt;
    // An Exec line that is not valid must not be run at all.
    const std::optional<ExecLine> exec = ExecLine::Parse(file.String(kGroup, "Exec").value_or(""));
    if (!exec)
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.name = file.String(kGroup, "Name").value_or(id);
    entry.icon = file.String(kGroup, "Icon").value_or("");
    entry.command = exec->WithEntryFields({entry.icon, entry.name, path}).Text();
    entry.mimeTypes = file.List(kGroup, "MimeType");
    return entry;
}

} // namespace virlo
