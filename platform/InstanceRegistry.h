// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>

class QLocalServer;

namespace virlo {

// Instances of the program find each other as a window search by title would on a desktop that
// offers one: every instance listens on a local socket of its own, named after the main window's
// title and its process, in a directory only this user can enter. So a new instance sees every
// instance still running, whichever of them started first and whichever have quit since.
class InstanceRegistry {
public:
    // `directory` holds the sockets; empty: DefaultDirectory().
    explicit InstanceRegistry(const QString& windowTitle, std::string directory = {});
    // Stops listening and removes this instance's socket.
    ~InstanceRegistry();

    // $XDG_RUNTIME_DIR/virlo when the session has a runtime directory, else <temp>/virlo-<uid>.
    static std::string DefaultDirectory();

    // Whether another instance with this title is listening now. Sockets left behind by instances
    // that died are removed on the way. False when the directory is missing or not safely ours.
    bool AnotherInstanceRunning() const;
    // Starts listening, so that later instances see this one. Creates the directory (mode 0700)
    // when it is missing. Returns false when the directory is not safely ours or the socket cannot
    // be made; the instance then runs unseen.
    bool Register();

private:
    // The directory exists, is a real directory (no link) owned by this user, and no one else may
    // enter it; `create` makes it first when it is missing.
    bool DirectoryIsOurs(bool create) const;

    std::string directory_;
    std::string prefix_; // the socket names of every instance with this title begin so
    std::unique_ptr<QLocalServer> server_;
};

} // namespace virlo
