// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace virlo {

std::string DataDirectory()
{
    std::string dir;
    if (const char* env = std::getenv("VIRLO_DATA_DIR"); env && *env) {
        dir = env;
    } else {
        const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath();
        dir = QFile::encodeName(QDir::cleanPath(appDir + "/../share/virlo")).toStdString();
    }
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

} // namespace virlo
