// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryHandle.h"
#include "FileIdentity.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace virlo {

// Moves files and directories into the desktop's Trash (the freedesktop.org layout every desktop's
// trash reads), so that they can be restored from there.
//
// An entry goes to the trash of its own file system and is only ever renamed there, never copied:
//   - on the file system of the home trash ($XDG_DATA_HOME/Trash): the home trash, whose info files
//     hold absolute paths;
//   - elsewhere: $topdir/.Trash/$uid when the mount's $topdir/.Trash is a real directory (no link)
//     with the sticky bit, else $topdir/.Trash-$uid; their info files hold paths relative to
//     $topdir. A trash directory found as a link, or owned by someone else, is never used.
// Missing trash directories are made (mode 0700). Each entry gets "files/NAME" and
// "info/NAME.trashinfo" (Path, percent-encoded, and DeletionDate in local time); NAME is the
// entry's own name, or "NAME.2", "NAME.3", … when taken. The info file is made first and removed
// again when the rename fails. A trashed directory's disk usage is added to the trash's
// "directorysizes" cache when the TrashCan goes (or on WriteDirectorySizes), in one atomic rewrite
// per trash, which also drops the lines of directories no longer in it.
//
// The trash directories found are kept open for the TrashCan's lifetime (one operation), so that
// thousands of entries cost one rename and one small file each.
class TrashCan {
public:
    // `homeTrash`: the home trash directory, made (with its parents) when first needed.
    explicit TrashCan(std::string homeTrash, uid_t uid = ::geteuid());
    // The user's: $XDG_DATA_HOME/Trash ($HOME/.local/share/Trash when the variable is unset).
    static std::unique_ptr<TrashCan> ForUser();
    // Writes the directory sizes not written yet (WriteDirectorySizes).
    ~TrashCan();
    TrashCan(const TrashCan&) = delete;
    TrashCan& operator=(const TrashCan&) = delete;

    // Moves the entry `name` of the open directory `parent` (a file, link or whole directory) to
    // the trash, only while it is still `expected`, the file the caller checked: ESTALE when
    // another stands under the name now. `diskUsage`: for a directory, the disk space of it and
    // everything in it as the caller counted on its check (`du -B1`), for "directorysizes"; 0 for
    // anything else. 0 when it is there; else an errno value: ENOENT when it is gone, ENOTSUP
    // when its file system has no trash this user may use (a read-only one, a trash directory
    // that is a link or not ours), EBUSY for a mount point, or what the file system answered.
    int MoveToTrash(const DirectoryHandle& parent, const std::string& name, FileId expected, uint64_t diskUsage);

    // Writes the sizes of the directories trashed so far into their trashes' "directorysizes".
    void WriteDirectorySizes();

private:
    struct Bin {
        DirectoryHandle trash, files, info;
        std::string topdir; // "" for the home trash: its info files hold absolute paths
        std::vector<std::pair<std::string, uint64_t>> newDirectories; // name in files/, disk usage
    };

    // The bin for entries on device `device` that lie under `parent`; none when there is none.
    Bin* BinFor(const DirectoryHandle& parent, dev_t device);
    std::optional<Bin> HomeBin() const;
    std::optional<Bin> TopdirBin(const DirectoryHandle& parent) const;
    std::optional<Bin> BinIn(const DirectoryHandle& trash, std::string topdir) const;
    int MoveInto(Bin& bin, const DirectoryHandle& parent, const std::string& name, bool directory,
                 uint64_t diskUsage);

    std::string homeTrash_;
    uid_t uid_;
    std::map<dev_t, std::optional<Bin>> bins_; // by the device of the entries they take
};

} // namespace virlo
