// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopEntry.h"

#include "DesktopKeyFile.h"

#include <QStandardPaths>
#include <QString>

namespace virlo {

namespace {

constexpr const char* kGroup = "Desktop Entry";

std::string OnPath(const std::string& program)
{
    if (program.empty() || program.find('/') != std::string::npos)
        return program;
    const QString found = QStandardPaths::findExecutable(QString::fromStdString(program));
    return found.isEmpty() ? program : found.toStdString();
}

} // namespace

std::string DesktopEntry::ExecProgram(const std::string& exec)
{
    const size_t start = exec.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    if (exec[start] != '"')
        return exec.substr(start, exec.find(' ', start) - start);
    std::string program;
    for (size_t i = start + 1; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
            ++i;
        program += exec[i];
    }
    return program;
}

std::optional<DesktopEntry> DesktopEntry::Read(const std::string& path, const std::string& id)
{
    const DesktopKeyFile file = DesktopKeyFile::Read(path);
    // A terminal program started without a terminal would wait unseen for input that never comes.
    if (file.Value(kGroup, "Type").value_or("") != "Application" || file.Value(kGroup, "Hidden") == "true"
        || file.Value(kGroup, "Terminal") == "true")
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.program = OnPath(ExecProgram(file.String(kGroup, "Exec").value_or("")));
    if (entry.program.empty())
        return std::nullopt;
    entry.name = file.String(kGroup, "Name").value_or(id);
    entry.icon = file.String(kGroup, "Icon").value_or("");
    entry.mimeTypes = file.List(kGroup, "MimeType");
    return entry;
}

} // namespace virlo
