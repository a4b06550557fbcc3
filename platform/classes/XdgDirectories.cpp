// SPDX-License-Identifier: GPL-3.0-or-later
#include "XdgDirectories.h"

#include <QString>
#include <cstdlib>

namespace virlo {

namespace {

std::string Environment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset and takes the fallback.
    return value && *value ? value : fallback;
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(':', start), text.size());
        // Empty parts are skipped: "a::b:" gives "a" and "b".
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

XdgDirectories XdgDirectories::FromEnvironment()
{
    // Without HOME the user directories fall back to paths relative to the current directory.
    const std::string home = Environment("HOME", ".");
    XdgDirectories dirs;
    dirs.configHome = Environment("XDG_CONFIG_HOME", home + "/.config");
    dirs.configDirs = SplitList(Environment("XDG_CONFIG_DIRS", "/etc/xdg"));
    dirs.dataHome = Environment("XDG_DATA_HOME", home + "/.local/share");
    dirs.dataDirs = SplitList(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
    // Desktop names are lower-cased for the list names below: "GNOME:Unity" gives "gnome" and
    // "unity".
    for (const std::string& desktop : SplitList(Environment("XDG_CURRENT_DESKTOP", "")))
        dirs.desktops.push_back(QString::fromStdString(desktop).toLower().toStdString());
    return dirs;
}

std::vector<std::string> XdgDirectories::ApplicationDirs() const
{
    // The user's data directory comes first, then XDG_DATA_DIRS in its own order.
    std::vector<std::string> result{dataHome + "/applications"};
    for (const std::string& dir : dataDirs)
        result.push_back(dir + "/applications");
    return result;
}

std::vector<std::string> XdgDirectories::MimeAppsLists() const
{
    // Configuration directories come before the application directories, the user's before the
    // system's.
    std::vector<std::string> configs{configHome};
    configs.insert(configs.end(), configDirs.begin(), configDirs.end());
    for (const std::string& dir : ApplicationDirs())
        configs.push_back(dir);
    std::vector<std::string> lists;
    for (const std::string& dir : configs) {
        // In each directory the desktop-specific lists come before the generic one: with the
        // desktop "gnome", ".../gnome-mimeapps.list" precedes ".../mimeapps.list".
        for (const std::string& desktop : desktops)
            lists.push_back(dir + "/" + desktop + "-mimeapps.list");
        lists.push_back(dir + "/mimeapps.list");
    }
    // The defaults.list files come after every mimeapps.list.
    for (const std::string& dir : ApplicationDirs())
        lists.push_back(dir + "/defaults.list");
    return lists;
}

} // namespace virlo
