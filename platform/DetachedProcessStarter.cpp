// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetachedProcessStarter.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace virlo {

bool DetachedProcessStarter::StartDetached(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& workingDirectory)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QFile::decodeName(QByteArray::fromStdString(a));
    return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program)), args,
                                   QFile::decodeName(QByteArray::fromStdString(workingDirectory)));
}

} // namespace virlo
