// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrashCan.h"

#include "AtomicFile.h"
#include "PercentEncoding.h"
#include "UniqueFd.h"
#include "XdgDirectories.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo {

namespace {

constexpr const char* kInfoSuffix = ".trashinfo";

// Makes `path` and every missing directory above it (new ones mode 0700).
void MakeDirectories(const std::string& path)
{
    // The search starts at index 1, so a leading slash makes no empty prefix; "/a/b" tries "/a",
    // then "/a/b" (when find gives npos, substr takes the whole path), and stops at the first
    // failure other than EEXIST.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

// The subdirectory `name` of `parent`, made when missing; not open when it is a link or no directory.
DirectoryHandle MadeChild(const DirectoryHandle& parent, const std::string& name)
{
    ::mkdirat(parent.Fd(), name.c_str(), 0700);
    // A failed mkdirat is ignored: Child decides whether what now stands under the name is a
    // usable directory.
    return parent.Child(name);
}

std::string LocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32] = {};
    // DeletionDate takes local time with no zone, as "YYYY-MM-DDTHH:MM:SS".
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Cuts `name` so that the longest name made from it ("NAME.NNNNN.trashinfo") fits the file
// system's limit, at a character boundary of UTF-8 text.
std::string Shortened(std::string name)
{
    // With NAME_MAX 255 this is 239, which leaves room for a five-digit number and the info
    // suffix.
    constexpr size_t kLongest = NAME_MAX - 10 - 6; // ".trashinfo" and ".NNNNN"
    if (name.size() <= kLongest)
        return name;
    size_t cut = kLongest;
    // Bytes 10xxxxxx continue a UTF-8 character, so the cut moves back onto a lead byte; a
    // character split at 239 is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

} // namespace

TrashCan::TrashCan(std::string homeTrash, uid_t uid) : homeTrash_(std::move(homeTrash)), uid_(uid) {}

std::unique_ptr<TrashCan> TrashCan::ForUser()
{
    return std::make_unique<TrashCan>(XdgDirectories::FromEnvironment().dataHome + "/Trash");
}

TrashCan::~TrashCan()
{
    WriteDirectorySizes();
}

int TrashCan::MoveToTrash(const DirectoryHandle& parent, const std::string& name, FileId expected,
                          uint64_t diskUsage)
{
    struct stat st {};
    if (!parent.IsOpen())
        return parent.Error();
    // The entry is not followed, so a link is trashed as the link itself, and its device decides
    // the bin.
    if (::fstatat(parent.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // The FileId comparison stops a swap made after the caller's check from trashing an entry
    // nobody checked.
    if (FileId::Of(st) != expected)
        return ESTALE; // exchanged since the caller looked: what stands there now was never checked
    Bin* bin = BinFor(parent, st.st_dev);
    if (!bin)
        return ENOTSUP;
    return MoveInto(*bin, parent, name, S_ISDIR(st.st_mode), diskUsage);
}

TrashCan::Bin* TrashCan::BinFor(const DirectoryHandle& parent, dev_t device)
{
    // A failed lookup is cached as nullopt too, so later entries on that device get ENOTSUP
    // without probing again.
    auto found = bins_.find(device);
    if (found == bins_.end()) {
        std::optional<Bin> bin = HomeBin();
        // The home trash is tried first and used only when it is on the entry's device; otherwise
        // the trash at the parent's mount point is tried.
        if (!bin || bin->trash.Status().st_dev != device)
            bin = TopdirBin(parent);
        if (bin && bin->trash.Status().st_dev != device)
            bin.reset(); // a rename there would have to be a copy
        found = bins_.emplace(device, std::move(bin)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::optional<TrashCan::Bin> TrashCan::HomeBin() const
{
    // The home trash is made even when the entry turns out to be elsewhere; because it is opened
    // without following links, a linked home trash yields no bin.
    MakeDirectories(homeTrash_);
    const DirectoryHandle trash = DirectoryHandle::Open(homeTrash_, /*followLink=*/false);
    if (!trash.IsOpen())
        return std::nullopt;
    return BinIn(trash, "");
}

std::optional<TrashCan::Bin> TrashCan::TopdirBin(const DirectoryHandle& parent) const
{
    const std::string topdir = parent.MountPoint();
    const DirectoryHandle top = DirectoryHandle::Open(topdir, /*followLink=*/false);
    if (!top.IsOpen())
        return std::nullopt;
    const std::string uid = std::to_string(uid_);
    // The administrator's shared trash, when it is what it must be: a real directory, sticky.
    struct stat shared {};
    if (::fstatat(top.Fd(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode)
        && (shared.st_mode & S_ISVTX)) {
        // Under the shared sticky .Trash, the per-user directory must belong to uid_; when it does
        // not, or its files/info cannot be opened, the per-user .Trash-uid is used instead.
        const DirectoryHandle mine = MadeChild(top.Child(".Trash"), uid);
        if (mine.IsOpen() && mine.Status().st_uid == uid_)
            if (std::optional<Bin> bin = BinIn(mine, topdir))
                return bin;
    }
    const DirectoryHandle own = MadeChild(top, ".Trash-" + uid);
    if (!own.IsOpen() || own.Status().st_uid != uid_)
        return std::nullopt;
    return BinIn(own, topdir);
}

std::optional<TrashCan::Bin> TrashCan::BinIn(const DirectoryHandle& trash, std::string topdir) const
{
    // A bin needs both files/ and info/ open; a missing one is made first.
    Bin bin {trash, MadeChild(trash, "files"), MadeChild(trash, "info"), std::move(topdir), {}};
    if (!bin.files.IsOpen() || !bin.info.IsOpen())
        return std::nullopt;
    return bin;
}

int TrashCan::MoveInto(Bin& bin, const DirectoryHandle& parent, const std::string& name, bool directory,
                       uint64_t diskUsage)
{
    std::string original = parent.RealPath();
    if (original.empty())
        original = parent.Path();
    // For parent "/" and name "a" this gives "/a", not "//a".
    original = (original == "/" ? "" : original) + "/" + name;
    // On another file system the path is relative to its mount point, which may change.
    const std::string top = bin.topdir == "/" ? "" : bin.topdir;
    // With topdir "/media/usb", "/media/usb/docs/a.txt" becomes "docs/a.txt"; with topdir "/", the
    // prefix is "/" and "/x/y" becomes "x/y".
    if (!bin.topdir.empty() && original.starts_with(top + "/"))
        original = original.substr(top.size() + 1);
    const std::string info = "[Trash Info]\nPath=" + UriPathEncoded(original) + "\nDeletionDate=" + LocalDateTime() + "\n";
    const std::string base = Shortened(name);
    for (int number = 1; number < 100000; ++number) {
        const std::string entry = number == 1 ? base : base + "." + std::to_string(number);
        const std::string infoName = entry + kInfoSuffix;
        // O_EXCL claims the info name atomically, so two processes never share one entry;
        // O_NOFOLLOW refuses a link planted under that name.
        UniqueFd fd(::openat(bin.info.Fd(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd && errno == EEXIST)
            continue;
        if (!fd)
            return errno;
        const bool written = WriteAll(fd.get(), info);
        fd.reset();
        int error = written ? 0 : EIO;
        // The entry is renamed only after its info file is fully written, and RENAME_NOREPLACE
        // keeps an existing files/ entry from being overwritten.
        if (written && ::renameat2(parent.Fd(), name.c_str(), bin.files.Fd(), entry.c_str(), RENAME_NOREPLACE) != 0)
            error = errno;
        if (error == 0) {
            if (directory)
                bin.newDirectories.emplace_back(entry, diskUsage);
            return 0;
        }
        ::unlinkat(bin.info.Fd(), infoName.c_str(), 0);
        if (error != EEXIST && error != ENOTEMPTY)
            return error; // EEXIST or ENOTEMPTY: an orphan in files/ holds that name; try the next
    }
    // All 99999 names (the base name, then .2 to .99999) are taken.
    return EEXIST;
}

void TrashCan::WriteDirectorySizes()
{
    for (auto& [device, bin] : bins_) {
        if (!bin || bin->newDirectories.empty())
            continue;
        const std::string path = bin->trash.PathOf("directorysizes");
        // Keep the lines of directories still in the trash; a name's newest line wins.
        std::map<std::string, std::string> lines;
        std::ifstream old(path);
        for (std::string line; std::getline(old, line);) {
            // A line is "BYTES MTIME NAME" with NAME percent-encoded and last, so the last space
            // separates it even though earlier fields are read no further.
            const size_t lastSpace = line.rfind(' ');
            if (lastSpace == std::string::npos)
                continue;
            const std::string name = PercentDecoded(line.substr(lastSpace + 1));
            struct stat st {};
            // Only lines whose name is still a directory in files/ are kept; the map keeps the
            // last line read for a name.
            if (::fstatat(bin->files.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
                lines[name] = line;
        }
        for (const auto& [name, bytes] : bin->newDirectories) {
            struct stat info {};
            const std::string infoName = name + kInfoSuffix;
            // The mtime is the info file's, as written by MoveInto; 0 when that file cannot be
            // stat'ed.
            const long long mtime = ::fstatat(bin->info.Fd(), infoName.c_str(), &info, 0) == 0 ? info.st_mtim.tv_sec : 0;
            // New entries overwrite old lines of the same name, and the map writes every line
            // sorted by name.
            lines[name] = std::to_string(bytes) + " " + std::to_string(mtime) + " " + UriPathEncoded(name);
        }
        std::string text;
        for (const auto& [name, line] : lines)
            text += line + "\n";
        WriteFileAtomically(path, text);
        // Clearing the list keeps the destructor from rewriting the file for directories already
        // written.
        bin->newDirectories.clear();
    }
}

} // namespace virlo
