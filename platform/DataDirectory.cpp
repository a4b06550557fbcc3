// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <filesystem>

namespace virlo {

std::string DataDirectory()
{
    std::string dir;
    // An empty value counts as unset.
    if (const char* env = std::getenv("VIRLO_DATA_DIR"); env && *env) {
        dir = env;
    } else {
        // With no application object yet, the data directory is looked for from the current
        // directory.
        const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath();
        dir = QFile::encodeName(QDir::cleanPath(appDir + "/../share/virlo")).toStdString();
    }
    // The trailing "/" lets callers append a file name directly.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string StoredDataPath(const std::string& path, const std::string& dataDirectory)
{
    // Relative and empty paths are already in stored form.
    if (path.empty() || path.front() != '/' || dataDirectory.empty())
        return path;
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    std::string dir = std::filesystem::path(dataDirectory).lexically_normal().string();
    if (dir.back() != '/')
        dir += '/';
    // Comparing with the trailing "/" keeps /share/virlo2/x from matching /share/virlo/, and
    // requiring a longer path keeps the directory itself from becoming "".
    if (normal.size() > dir.size() && normal.compare(0, dir.size(), dir) == 0)
        return normal.substr(dir.size());
    return path;
}

std::string ResolvedDataPath(const std::string& path, const std::string& dataDirectory)
{
    if (path.empty() || path.front() == '/' || dataDirectory.empty())
        return path;
    // Adds a "/" only when the directory lacks one, so no double slash appears.
    return dataDirectory + (dataDirectory.back() == '/' ? "" : "/") + path;
}

} // namespace virlo
