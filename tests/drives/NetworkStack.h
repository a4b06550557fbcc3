// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TempDir.h"

#include <QProcess>
#include <memory>
#include <string>
#include <vector>

namespace virlo::test {

// The real network stack a test runs against, all of it private to the test and on loopback only:
// Samba (smbd and samba-dcerpcd, so shares can be listed) on 127.0.0.1 at a free high port with a
// configuration in a temporary directory, serving a guest share "guest" (hello.txt) and a share
// "secret" (s.txt) for the local user with the password kPassword; and a D-Bus session bus of its
// own with gvfsd (which starts gvfsd-fuse) on a private XDG_RUNTIME_DIR. Start() points this
// process's DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR at them, so it must run before GIO is
// first used. Everything is stopped, the FUSE mount unmounted and the directories removed when the
// object goes (the daemons also die with the test process if it crashes).
class NetworkStack {
public:
    static constexpr const char* kPassword = "virlo-pw-42";

    NetworkStack();
    ~NetworkStack();
    NetworkStack(const NetworkStack&) = delete;
    NetworkStack& operator=(const NetworkStack&) = delete;

    // Starts Samba, the bus and GVfs; false (with the reason in Problem()) when a part would not
    // come up within its time limit.
    bool Start();
    // Only a session bus, without GVfs: the desktop's network layer is missing.
    bool StartBusWithoutGvfs();
    const std::string& Problem() const { return problem_; }

    // "smb://127.0.0.1:PORT"
    std::string Server() const;
    const std::string& RuntimeDirectory() const { return runtime_; }

    // Whether the programs the stack needs are installed (and the test runs as root, which smbd wants).
    static bool Installed();

private:
    bool StartSamba();
    bool StartBus(bool withServices);
    bool StartGvfs();
    // Starts a daemon with this process's environment (and `home` as its HOME when given).
    QProcess& Launch(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& home = {});
    bool Fail(const std::string& problem);
    static void Stop(QProcess& process);

    TempDir dir_;
    std::string runtime_;
    int port_ = 0;
    std::string problem_;
    std::vector<std::unique_ptr<QProcess>> processes_; // stopped last-started first
};

} // namespace virlo::test
