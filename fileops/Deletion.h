// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace virlo {

class DeletionPrompt;
struct DirectoryEntry;
class DriveTree;
class FileEntry;
class KeyState;
class OperationProgress;
class Prompter;
class SelectionSet;
class TrashCan;
struct Settings;

// What DeleteSelection did, for the view's refresh steps.
struct DeleteOutcome {
    bool ran = false;           // false: disabled, or "No" to the question; nothing changed
    bool directory = false;     // the directory branch ran and the tree was reset to its root
    bool succeeded = false;     // everything selected is gone: play the deletion sound
    bool stopped = false;       // the user stopped it with Cancel or Escape
    bool filesNotice = false;   // some files stayed: post ShowFilesNotice as a queued call
    // Mount points met inside what was to be deleted: nothing on those file systems was touched.
    std::vector<std::string> otherFileSystems;
};

// The Delete command: the selected files, or the selected directory with everything below it.
// Symbolic links are deleted as links and never followed; files whose owner write bit is clear
// are refused, as read-only files. The confirmations come from the settings, and each hidden or
// system file inside a directory being deleted is confirmed on its own until the user chooses
// "Proceed Without Further Confirmations".
//
// A tree is walked and emptied through the descriptors of its open directories, so a directory
// exchanged for a link meanwhile leads nowhere else, and never into another file system: a
// directory mounted inside the tree (another device, or any mount root, bind mounts included) is
// left alone with everything on it, and the tree stays, as when a file in it stays.
//
// With TRASH on, everything goes to the desktop's Trash instead (TrashCan) and every question and
// notice says so. The same rules hold: a read-only file stays, and a hidden or system file inside a
// directory is asked about; a directory goes whole or not at all, so one file that would have
// stayed (or a mount inside) keeps the whole directory where it is, untouched.
class Deletion {
public:
    Deletion(Prompter& prompter, DeletionPrompt& deletionPrompt, const KeyState& keys,
             OperationProgress& progress);
    ~Deletion();

    // The command up to the view's refresh: asks by FILEDEL or DIRDEL, deletes, and brings the
    // selection and the tree up to date (files: their entries leave the last node, the selection
    // is cleared, `currentDirectory`'s summary is read again; a directory: the tree is reset to
    // its root, the selection cleared on success). The entries go only after every file is
    // deleted, so the scene's references stay valid while the progress dialog turns the event
    // loop. See `DeleteOutcome` for what the view does next.
    DeleteOutcome DeleteSelection(SelectionSet& selection, DriveTree& tree, FileEntry* currentDirectory,
                                  const Settings& settings);

    // Deletes the listed files, last first. Each deleted one leaves the selection's paths and the
    // tree's last node. True when none failed.
    bool DeleteSelectedFiles(SelectionSet& selection, DriveTree& tree);
    // DeleteTree of the selected directory with the hidden/system question armed; false (and
    // nothing touched) when no directory is selected.
    bool DeleteSelectedDirectory(const SelectionSet& selection);
    // Deletes everything in `path`, then `path`; true when the directory is gone. Stops at the
    // first subdirectory that stays. `arm` asks about hidden and system files again. A `path`
    // that is itself a mount point is not touched (false). With the Trash on, the directory goes
    // there whole, or stays whole.
    bool DeleteTree(const std::string& path, bool arm);
    // Asks about one hidden (dot-file) or system (device, FIFO, socket) file; true to delete it.
    bool ConfirmSystemHiddenDelete(const std::string& path, uint32_t attributes);

    // The notice about files that stayed; the view shows it once it has redrawn. When a file stayed
    // because its directory's permissions refused it, the notice points there instead of to the
    // read-only attribute.
    void ShowFilesNotice();
    // The view calls this after laying the scene out again: that the user stopped the deletion,
    // or that another file system mounted inside kept a directory (naming the mount points), or
    // the message about a directory that stayed; nothing otherwise.
    void ShowOutcomeMessage(const DeleteOutcome& outcome);

    // Whether Delete is enabled: files selected, or a directory that is not the root.
    static bool CanDelete(const SelectionSet& selection);

private:
    // Runs `work` (deleting `paths`) under the progress dialog, with the Trash at hand while TRASH
    // is on; the trash writes what it keeps about the directories when the work is done. Returns
    // what `work` returns.
    bool RunCounted(const std::vector<std::string>& paths, const std::function<bool()>& work);
    // Deletes the subdirectory `name` of `parent` with everything in it; true when it is gone.
    bool DeleteDirectoryAt(const DirectoryHandle& parent, const std::string& name);
    // The subdirectory `name` of `parent`; not open when it cannot be opened or is another file
    // system mounted there (noted for the outcome message).
    DirectoryHandle OwnSubdirectory(const DirectoryHandle& parent, const std::string& name);
    // Whether a hidden or system file was kept at its question (asked while they are asked).
    bool KeptAtItsQuestion(const DirectoryHandle& directory, const DirectoryEntry& entry);
    // RemoveFile, or its move to the Trash (a read-only file refused alike); 0 or an errno value.
    int RemoveOrTrashFile(const std::string& path);
    // Moves the directory `path` to the Trash whole when the delete would have removed all of it.
    bool TrashTree(const std::string& path);
    // Whether a delete would remove everything in `directory`: no read-only file, no hidden or
    // system file kept at its question, no other file system mounted inside. Asks those questions.
    // Adds the disk space of what it checked to `diskUsage` (complete when it returns true).
    bool EverythingMayGo(const DirectoryHandle& directory, uint64_t& diskUsage);
    // The text for a delete or, with the Trash on, for a move to the Trash.
    const char* Text(const char* deleting, const char* trashing) const { return trashing_ ? trashing : deleting; }
    bool StopWanted();

    Prompter& prompter_;
    DeletionPrompt& deletionPrompt_;
    const KeyState& keys_;
    OperationProgress& progress_;
    bool askHiddenSystem_ = true;
    bool stopped_ = false;
    bool deniedByPermissions_ = false; // a file of the last list stayed for its directory's permissions
    bool trashing_ = false;            // the last command moved to the Trash (TRASH was on)
    std::unique_ptr<TrashCan> trash_;  // while a command moves to the Trash
    std::vector<std::string> otherFileSystems_;
};

} // namespace virlo
