// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"

#include "AtomicFile.h"
#include "UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

// How long a file must have stood unchanged before a snapshot of it is trusted: longer than the
// clock tick in which file time stamps advance.
constexpr int64_t kSettleNanoseconds = 100'000'000;

int64_t Nanoseconds(const timespec& t)
{
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool Same(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string ReadAll(int fd, size_t sizeHint)
{
    std::string bytes;
    bytes.reserve(sizeHint);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

bool Profile::FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && Same(modified, other.modified)
           && Same(changed, other.changed);
}

long ParseLeadingInteger(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

Profile::Profile(std::string filePath) : filePath_(std::move(filePath)) {}

std::string Profile::DefaultPath()
{
    if (const char* explicitPath = std::getenv("VIRLO_INI"); explicitPath && *explicitPath)
        return explicitPath;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    else
        config = ".";
    return config + "/virlo/VIRLO.INI";
}

const ProfileText& Profile::Current() const
{
    static const ProfileText kEmpty;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const UniqueFd fd(::open(filePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        snapshot_.reset();
        return kEmpty;
    }
    const FileStamp stamp {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (snapshot_ && snapshot_->settled && snapshot_->stamp == stamp)
        return snapshot_->text;
    const std::string bytes = ReadAll(fd.get(), static_cast<size_t>(st.st_size));
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t sinceChange = Nanoseconds(now) - std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
    snapshot_ = Snapshot {stamp, std::abs(sinceChange) > kSettleNanoseconds, ProfileText(bytes)};
    return snapshot_->text;
}

std::vector<std::pair<std::string, std::string>> Profile::ReadSection(const std::string& section) const
{
    return Current().Section(section);
}

std::string Profile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const
{
    return Current().Value(section, key).value_or(def);
}

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const
{
    const std::optional<std::string> text = Current().Value(section, key);
    return text ? static_cast<int>(ParseLeadingInteger(*text)) : def;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    return Edit([&](ProfileText& text) { text.Set(section, key, value); });
}

bool Profile::DeleteKey(const std::string& section, const std::string& key)
{
    if (!Current().Value(section, key))
        return true;
    return Edit([&](ProfileText& text) { text.Remove(section, key); });
}

bool Profile::Edit(const std::function<void(ProfileText&)>& edit)
{
    ProfileText text = Current();
    edit(text);
    snapshot_.reset();
    return WriteFileAtomically(filePath_, text.Text());
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

} // namespace virlo
