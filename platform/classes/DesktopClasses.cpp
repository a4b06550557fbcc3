// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopClasses.h"

#include "DesktopKeyFile.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeDatabase>
#include <algorithm>

namespace virlo {

namespace {

constexpr const char* kDefaultIcon = "DefaultIcon";

// The key path below a type key, folded: "", "shell", "shell\open", ...
std::string Rest(const std::vector<std::string>& parts)
{
    // Starts at 1 to skip the type key: {"text/plain", "Shell", "Open"} gives "shell\open".
    std::string rest;
    for (size_t i = 1; i < parts.size(); ++i)
        rest = JoinKeyPath(rest, FoldedKeyName(parts[i]));
    return rest;
}

} // namespace

DesktopClasses::DesktopClasses(const XdgDirectories& dirs)
{
    ScanApplications(dirs);
    ReadMimeAppsLists(dirs);
}

void DesktopClasses::ScanApplications(const XdgDirectories& dirs)
{
    std::set<std::string> seen; // a hidden entry still hides the same id in later directories
    for (const std::string& dir : dirs.ApplicationDirs()) {
        const QDir base(QString::fromStdString(dir));
        std::vector<std::pair<std::string, std::string>> found; // id, path
        // Finds *.desktop files in the directory and every subdirectory.
        QDirIterator it(base.path(), {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id is the path relative to the directory with "/" replaced by "-", so
            // "kde/a.desktop" becomes "kde-a.desktop".
            const std::string id = base.relativeFilePath(path).replace('/', '-').toStdString();
            found.emplace_back(id, path.toStdString());
        }
        // Sorting by id, then path, fixes the order; when two files give the same id, the one with
        // the smaller path is taken.
        std::sort(found.begin(), found.end());
        for (const auto& [id, path] : found) {
            // The id is marked as seen before reading, so an entry that Read refuses still shadows
            // that id in later directories.
            if (!seen.insert(id).second)
                continue;
            if (std::optional<DesktopEntry> entry = DesktopEntry::Read(path, id)) {
                // declaring_ lists ids in scan order; every id in it is also put into apps_.
                for (const std::string& type : entry->mimeTypes)
                    declaring_[type].push_back(id);
                apps_.emplace(id, std::move(*entry));
            }
        }
    }
}

void DesktopClasses::ReadMimeAppsLists(const XdgDirectories& dirs)
{
    for (const std::string& path : dirs.MimeAppsLists()) {
        const DesktopKeyFile file = DesktopKeyFile::Read(path);
        Associations a;
        const std::pair<const char*, std::map<std::string, std::vector<std::string>>*> groups[] = {
            {"Default Applications", &a.defaults},
            {"Added Associations", &a.added},
            {"Removed Associations", &a.removed},
        };
        for (const auto& [group, target] : groups)
            for (const std::string& type : file.Keys(group))
                (*target)[type] = file.List(group, type);
        // Lists keep the order of MimeAppsLists; ApplicationFor treats earlier ones as more
        // important.
        lists_.push_back(std::move(a));
    }
}

const DesktopEntry* DesktopClasses::Installed(const std::string& id) const
{
    const auto it = apps_.find(id);
    return it == apps_.end() ? nullptr : &it->second;
}

const DesktopEntry* DesktopClasses::ApplicationFor(const std::string& typeName) const
{
    const auto listed = [&typeName](const std::map<std::string, std::vector<std::string>>& m) {
        const auto it = m.find(typeName);
        // A copy, empty when the type is not listed.
        return it == m.end() ? std::vector<std::string>{} : it->second;
    };
    // The first installed default in any list wins; ids that are not installed are skipped, and
    // removals do not apply to defaults.
    for (const Associations& list : lists_)
        for (const std::string& id : listed(list.defaults))
            if (const DesktopEntry* app = Installed(id))
                return app;
    // No default: the associations added by the user and the entries that declare the type,
    // leaving out what a list removed (a removal counts for its own and less important lists).
    std::set<std::string> removed;
    // Removals build up list by list, so a list's removals apply to its own added ids and those of
    // later lists, not earlier ones.
    for (const Associations& list : lists_) {
        const std::vector<std::string> gone = listed(list.removed);
        removed.insert(gone.begin(), gone.end());
        for (const std::string& id : listed(list.added))
            if (const DesktopEntry* app = Installed(id); app && !removed.contains(id))
                return app;
    }
    // Falls back to the entries that declare the type, in scan order, minus every removed id.
    for (const std::string& id : listed(declaring_))
        if (!removed.contains(id))
            return &apps_.at(id);
    return nullptr;
}

const DesktopEntry* DesktopClasses::DefaultApplication(const std::string& mimeType) const
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    if (!type.isValid())
        return nullptr;
    QStringList names{type.name()};
    // Tries the type itself, then its ancestors, so a type without an application of its own takes
    // the one of a type it derives from.
    names += type.allAncestors();
    for (const QString& name : names)
        if (const DesktopEntry* app = ApplicationFor(name.toStdString()))
            return app;
    return nullptr;
}

std::optional<std::string> DesktopClasses::TypeNamed(const std::string& name)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(name));
    // A type whose name differs from the asked name in more than case is refused; the database's
    // spelling is returned.
    if (!type.isValid() || !SameKeyName(type.name().toStdString(), name))
        return std::nullopt;
    return type.name().toStdString();
}

std::optional<std::string> DesktopClasses::TypeOfExtension(const std::string& dotExtension)
{
    // Requires "." followed by at least one character.
    if (dotExtension.size() < 2 || dotExtension.front() != '.')
        return std::nullopt;
    // The "x" makes a file name of the extension; MatchExtension judges it by name alone, and the
    // default type means nothing matched.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString("x" + dotExtension),
                                                           QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return std::nullopt;
    return type.name().toStdString();
}

bool DesktopClasses::HasKey(const std::string& path) const
{
    const std::vector<std::string> parts = SplitKeyPath(path);
    if (parts.empty())
        return true;
    if (parts.front().starts_with('.'))
        return parts.size() == 1 && TypeOfExtension(parts.front());
    const std::optional<std::string> type = TypeNamed(parts.front());
    if (!type)
        return false;
    const std::string rest = Rest(parts);
    if (rest.empty())
        return true;
    const DesktopEntry* app = DefaultApplication(*type);
    if (!app)
        return false;
    // DefaultIcon exists only when the application names an icon.
    if (rest == FoldedKeyName(kDefaultIcon))
        return !app->icon.empty();
    // The constants are already folded, so they compare directly with the folded rest.
    return rest == "shell" || rest == "shell\\open" || rest == kOpenCommandKey;
}

std::optional<std::string> DesktopClasses::DefaultValue(const std::string& path) const
{
    if (!HasKey(path))
        return std::nullopt;
    const std::vector<std::string> parts = SplitKeyPath(path);
    if (parts.empty())
        return std::nullopt;
    if (parts.front().starts_with('.'))
        return TypeOfExtension(parts.front());
    // HasKey succeeded, so TypeNamed gives a value here, and DefaultApplication is not null for
    // the subkeys below.
    const std::string type = *TypeNamed(parts.front());
    const std::string rest = Rest(parts);
    if (rest.empty())
        return QMimeDatabase().mimeTypeForName(QString::fromStdString(type)).comment().toStdString();
    if (rest == kOpenCommandKey)
        return DefaultApplication(type)->command;
    if (rest == FoldedKeyName(kDefaultIcon))
        return DefaultApplication(type)->icon;
    // "shell" and "shell\open" exist but have no value.
    return std::nullopt;
}

std::vector<std::string> DesktopClasses::Subkeys(const std::string& path) const
{
    const std::vector<std::string> parts = SplitKeyPath(path);
    std::vector<std::string> names;
    if (parts.empty()) {
        // The root lists every type's name and each of its suffixes with a leading ".".
        for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
            names.push_back(type.name().toStdString());
            for (const QString& suffix : type.suffixes())
                names.push_back("." + suffix.toStdString());
        }
    } else if (HasKey(path) && !parts.front().starts_with('.')) {
        const std::string rest = Rest(parts);
        if (rest.empty()) {
            names.push_back("shell");
            names.push_back(kDefaultIcon);
        } else if (rest == "shell") {
            names.push_back("open");
        } else if (rest == "shell\\open") {
            names.push_back("command");
        }
        // Drops what HasKey refuses, such as DefaultIcon without an icon, or every name when the
        // type has no application.
        std::erase_if(names, [this, &path](const std::string& n) { return !HasKey(JoinKeyPath(path, n)); });
    }
    // Also drops suffixes that differ from another only in case.
    SortKeyNames(names);
    return names;
}

} // namespace virlo
