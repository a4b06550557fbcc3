// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// Tells apart several registries of one process (the tests make some).
std::atomic<unsigned> registrySerial {0};

QString SocketPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

bool Answers(const std::string& path)
{
    QLocalSocket probe;
    probe.connectToServer(SocketPath(path));
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

// Socket names are "<prefix><pid>.<serial>". True when the process named there no longer exists,
// so nobody will ever answer on the socket again.
bool OwnerIsGone(const std::string& name, const std::string& prefix)
{
    const std::string rest = name.substr(prefix.size());
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (pid <= 0 || end == rest.c_str() || *end != '.')
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool IsDirectory(const char* path)
{
    struct stat st {};
    return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

InstanceRegistry::InstanceRegistry(const QString& windowTitle, std::string directory)
    : directory_(directory.empty() ? DefaultDirectory() : std::move(directory))
{
    // Socket names must be short and plain; the hash keeps the title's identity.
    const QByteArray hash =
        QCryptographicHash::hash(windowTitle.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    prefix_ = hash.toStdString() + ".";
}

InstanceRegistry::~InstanceRegistry() = default;

std::string InstanceRegistry::DefaultDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsDirectory(runtime))
        return std::string(runtime) + "/virlo";
    return QFile::encodeName(QDir::tempPath()).toStdString() + "/virlo-" + std::to_string(::getuid());
}

bool InstanceRegistry::DirectoryIsOurs(bool create) const
{
    if (create)
        ::mkdir(directory_.c_str(), 0700); // already there is fine; the check below decides
    struct stat st {};
    return ::lstat(directory_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
           && (st.st_mode & 077) == 0;
}

bool InstanceRegistry::AnotherInstanceRunning() const
{
    if (!DirectoryIsOurs(false))
        return false;
    const std::string own = server_ ? QFile::encodeName(server_->fullServerName()).toStdString() : std::string();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = item.path().filename().string();
        const std::string path = item.path().string();
        if (!name.starts_with(prefix_) || path == own)
            continue;
        if (Answers(path))
            return true;
        if (OwnerIsGone(name, prefix_))
            ::unlink(path.c_str()); // left by an instance that crashed or was killed
    }
    return false;
}

bool InstanceRegistry::Register()
{
    if (!DirectoryIsOurs(true))
        return false;
    const std::string path =
        directory_ + "/" + prefix_ + std::to_string(::getpid()) + "." + std::to_string(registrySerial++);
    // A socket of a dead process whose id this one now has would block the name.
    QLocalServer::removeServer(SocketPath(path));
    server_ = std::make_unique<QLocalServer>();
    if (server_->listen(SocketPath(path)))
        return true;
    server_.reset();
    return false;
}

} // namespace virlo
