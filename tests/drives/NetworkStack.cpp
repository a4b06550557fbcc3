// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkStack.h"

#include "ScratchMount.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <functional>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace virlo::test {

namespace {

constexpr const char* kDcerpcd = "/usr/libexec/samba/samba-dcerpcd";
constexpr const char* kGvfsd = "/usr/libexec/gvfsd";

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool WaitUntil(int milliseconds, const std::function<bool()>& ready)
{
    QDeadlineTimer deadline(milliseconds);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool IsMountPoint(const std::string& path)
{
    struct stat here {}, parent {};
    return ::stat(path.c_str(), &here) == 0 && ::stat((path + "/..").c_str(), &parent) == 0
           && here.st_dev != parent.st_dev;
}

std::string UserName()
{
    const char* user = std::getenv("USER");
    return user && *user ? user : "root";
}

} // namespace

NetworkStack::NetworkStack() : runtime_(dir_.MakeDir("runtime"))
{
    ::chmod(runtime_.c_str(), 0700);
    // Daemons whose parent ends (smbd's and gvfsd's helpers) come to this process, not to a system
    // init that may never collect them.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

NetworkStack::~NetworkStack()
{
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it)
        Stop(**it);
    // gvfsd-fuse normally takes its mount with it; a daemon that was killed leaves a dead one
    // behind (which even a stat cannot look at), so it is let go of in any case.
    ::umount2((runtime_ + "/gvfs").c_str(), MNT_DETACH);
    // The daemons' helpers were handed to this process (a subreaper) as they ended: collect them.
    WaitUntil(3000, [] { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; });
}

bool NetworkStack::Installed()
{
    return IsRoot() && HasProgram("smbd") && HasProgram("smbpasswd") && HasProgram("smbclient")
           && HasProgram("dbus-daemon") && ::access(kDcerpcd, X_OK) == 0 && ::access(kGvfsd, X_OK) == 0
           && ::access("/usr/libexec/gvfsd-smb", X_OK) == 0 && ::access("/usr/libexec/gvfsd-fuse", X_OK) == 0;
}

std::string NetworkStack::Server() const
{
    return "smb://127.0.0.1:" + std::to_string(port_);
}

bool NetworkStack::Fail(const std::string& problem)
{
    problem_ = problem;
    return false;
}

QProcess& NetworkStack::Launch(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& home)
{
    auto process = std::make_unique<QProcess>();
    if (!home.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
        process->setProcessEnvironment(environment);
    }
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    process->setProgram(QString::fromStdString(program));
    process->setArguments(args);
    process->setStandardOutputFile(
        QString::fromStdString(dir_ / ("logs/" + program.substr(program.rfind('/') + 1) + ".out")));
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own (so its children can be stopped with it) that dies with the test.
    process->setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process->start();
    processes_.push_back(std::move(process));
    return *processes_.back();
}

void NetworkStack::Stop(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid <= 0)
        return;
    ::kill(-pid, SIGTERM);
    if (!process.waitForFinished(5000))
        ::kill(-pid, SIGKILL);
    process.waitForFinished(5000);
    ::kill(-pid, SIGKILL); // whatever the group's leader left behind
}

bool NetworkStack::StartSamba()
{
    port_ = FreePort();
    const std::string d = dir_.Path();
    dir_.MakeDir("logs");
    for (const char* sub : {"run", "lock", "state", "cache", "private", "ncalrpc"})
        dir_.MakeDir(std::string("samba/") + sub);
    dir_.MakeFileWith("shares/guest/hello.txt", "hello from the guest share\n");
    dir_.MakeFileWith("shares/secret/s.txt", "behind a password\n");
    // The guest account ("nobody") must reach the shares through the private directory.
    ::chmod(d.c_str(), 0755);
    ::chmod((d + "/shares").c_str(), 0755);
    ::chmod((d + "/shares/guest").c_str(), 0777);
    const std::string s = d + "/samba/";
    const std::string conf = dir_.MakeFileWith("smb.conf",
        "[global]\n"
        "  workgroup = VIRLOTEST\n  netbios name = VIRLOSRV\n  server role = standalone server\n"
        "  smb ports = " + std::to_string(port_) + "\n  interfaces = 127.0.0.1\n  bind interfaces only = yes\n"
        "  pid directory = " + s + "run\n  lock directory = " + s + "lock\n  state directory = " + s + "state\n"
        "  cache directory = " + s + "cache\n  private dir = " + s + "private\n  ncalrpc dir = " + s + "ncalrpc\n"
        "  log file = " + d + "/logs/samba.%m\n  passdb backend = tdbsam:" + s + "private/passdb.tdb\n"
        "  map to guest = Bad User\n  guest account = nobody\n  rpc start on demand helpers = no\n"
        "  disable netbios = yes\n  load printers = no\n  printing = bsd\n  printcap name = /dev/null\n"
        "  disable spoolss = yes\n"
        "[guest]\n  path = " + d + "/shares/guest\n  guest ok = yes\n  read only = no\n"
        "[secret]\n  path = " + d + "/shares/secret\n  valid users = " + UserName() + "\n  read only = no\n");

    QProcess passwd;
    passwd.start(QStringLiteral("smbpasswd"), {"-c", QString::fromStdString(conf), "-a", "-s",
                                                QString::fromStdString(UserName())});
    passwd.write((std::string(kPassword) + "\n" + kPassword + "\n").c_str());
    passwd.closeWriteChannel();
    if (!passwd.waitForFinished(30000) || passwd.exitCode() != 0)
        return Fail("smbpasswd failed: " + passwd.readAll().toStdString());

    // samba-dcerpcd serves the share lists; smbd only starts once it says it is ready (it closes
    // the pipe it was handed), so no listing ever meets a half-started RPC server.
    int ready[2];
    if (::pipe(ready) != 0)
        return Fail("no pipe for samba-dcerpcd");
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    Launch(kDcerpcd, {"--libexec-rpcds", "--foreground", "--no-process-group", "--configfile=" + conf,
                      "--ready-signal-fd=" + std::to_string(ready[1])});
    ::close(ready[1]);
    pollfd done {ready[0], POLLIN, 0};
    const bool dcerpcdReady = ::poll(&done, 1, 30000) == 1;
    ::close(ready[0]);
    if (!dcerpcdReady)
        return Fail("samba-dcerpcd did not get ready");
    Launch("smbd", {"--foreground", "--no-process-group", "--configfile=" + conf});
    // Ready when the server lists its shares to a guest.
    const bool listed = WaitUntil(30000, [&] {
        return RunProgram({"smbclient", "-N", "-L", "//127.0.0.1", "-p", std::to_string(port_), "-s", conf});
    });
    return listed || Fail("Samba did not come up on port " + std::to_string(port_));
}

bool NetworkStack::StartBus(bool withServices)
{
    std::string config = "--session";
    if (!withServices) {
        // A session bus that can start nothing: no GVfs behind it.
        config = "--config-file=" + dir_.MakeFileWith("bus.conf",
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
            "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    const std::string address = "unix:path=" + runtime_ + "/bus";
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    Launch("dbus-daemon", {config, "--nofork", "--nopidfile", "--address=" + address});
    return WaitUntil(10000, [&] { return ::access((runtime_ + "/bus").c_str(), F_OK) == 0; })
           || Fail("dbus-daemon did not come up");
}

bool NetworkStack::StartGvfs()
{
    // GVfs's Samba client reads $HOME/.smb/smb.conf before the system's: its caches (a failed
    // connection is remembered for a while) stay with this stack instead of the machine's.
    const std::string c = dir_.Path() + "/client/";
    for (const char* sub : {"cache", "lock", "state", "private", "ncalrpc", "run"})
        dir_.MakeDir(std::string("client/") + sub);
    dir_.MakeFileWith("home/.smb/smb.conf",
        "[global]\n  cache directory = " + c + "cache\n  lock directory = " + c + "lock\n  state directory = " + c
        + "state\n  private dir = " + c + "private\n  ncalrpc dir = " + c + "ncalrpc\n  pid directory = " + c
        + "run\n");
    Launch(kGvfsd, {"--replace"}, dir_ / "home"); // starts gvfsd-fuse on $XDG_RUNTIME_DIR/gvfs itself
    return WaitUntil(20000, [&] { return IsMountPoint(runtime_ + "/gvfs"); }) || Fail("gvfsd-fuse did not mount");
}

bool NetworkStack::Start()
{
    return StartSamba() && StartBus(true) && StartGvfs();
}

bool NetworkStack::StartBusWithoutGvfs()
{
    dir_.MakeDir("logs");
    return StartBus(false);
}

} // namespace virlo::test
