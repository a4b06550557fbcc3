// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileIcon.h"

#include "Launcher.h"

#include <QFile>
#include <QFileInfo>

namespace virlo {

QIcon FileIcon(const Launcher& launcher, const std::string& path)
{
    return IconNamed(launcher.FileIconName(path));
}

QIcon IconNamed(const std::string& iconName)
{
    if (iconName.empty())
        return {};
    const QString name = QFile::decodeName(QByteArray::fromStdString(iconName));
    if (!name.startsWith('/'))
        return QIcon::fromTheme(name);
    QIcon icon(name);
    return QFileInfo(name).isFile() && !icon.availableSizes().isEmpty() ? icon : QIcon();
}

} // namespace virlo
