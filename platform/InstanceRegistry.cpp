// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceRegistry.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace virlo {

InstanceRegistry::InstanceRegistry(const QString& windowTitle)
{
    // Socket names must be short and plain; the hash keeps the title's identity.
    const QByteArray hash =
        QCryptographicHash::hash(windowTitle.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    socketName_ = QStringLiteral("virlo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

InstanceRegistry::~InstanceRegistry() = default;

bool InstanceRegistry::AnotherInstanceRunning() const
{
    QLocalSocket probe;
    probe.connectToServer(socketName_);
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

bool InstanceRegistry::Register()
{
    server_ = std::make_unique<QLocalServer>();
    if (server_->listen(socketName_))
        return true;
    // A socket file left by a crashed instance blocks the name; nobody answers on it.
    if (!AnotherInstanceRunning()) {
        QLocalServer::removeServer(socketName_);
        return server_->listen(socketName_);
    }
    return false;
}

} // namespace virlo
