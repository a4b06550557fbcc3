// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QLocalServer;

namespace virlo {

// Instances of the program find each other through a per-user local socket named after the main
// window's title, as a window search by title would on a desktop that offers one.
class InstanceRegistry {
public:
    explicit InstanceRegistry(const QString& windowTitle);
    ~InstanceRegistry();

    // Whether another instance is listening now.
    bool AnotherInstanceRunning() const;
    // Starts listening, so that later instances see this one. Returns false when it cannot.
    bool Register();

private:
    QString socketName_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace virlo
