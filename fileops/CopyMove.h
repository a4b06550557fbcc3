// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileTransfer.h"

#include <string>
#include <vector>

namespace virlo {

class DirectoryHandle;
class KeyState;
class OperationProgress;
class Prompter;
class ReplacePrompt;
class SelectionSet;

// Copy and move of what the selection holds (a list of files, or one directory tree) into a
// destination directory, asking before an existing file is written over. One object lives for the
// program's run, because "Replace All Files Without Confirmation" holds until the program ends.
//
// Everything runs on the UI thread. The progress object is told about every file and chunk (the
// program's one keeps the event loop turning); Escape, or Cancel in the progress dialog, stops:
// a file list asks first ("Do you want to stop this … operation?"), a tree stops at the next file
// and says so. Whatever happens, no file is lost: every copy appears under its name only when
// complete, and a move to another file system removes a source only after its copy is on the disk
// and only while it is still the file that was copied.
//
// Trees are read and written through open directories, never by paths rebuilt from the top.
// Whether the destination lies inside a copied directory is decided by identity (device and
// inode of the destination and of each directory above it), so a destination reached through a
// link is recognised too. Tree copies keep directory modes and times, the hard links among the
// tree's files and extended attributes. What was left out, and why (an unreadable source, a
// read-only file or a directory that a replace cannot overwrite, a source that changed during its
// move), is listed in one message at the end.
class CopyMove {
public:
    CopyMove(Prompter& prompter, ReplacePrompt& replacePrompt, const KeyState& keys,
             OperationProgress& progress);

    // 1: an existing destination file raises the Confirm Replacement dialog; 0 after "Replace All"
    // in an operation of that kind, for the rest of the run.
    int copySwitch = 1;
    int moveSwitch = 1;

    // Copies the selected files, or the selected directory with everything in it, into the
    // directory `destination`. False after a message-worthy failure (disk full, invalid name,
    // read-only destination) or a stop by the user; Cancel in the replace dialog ends with true.
    // Files done before a failure stay done. The root as the selection does nothing (false).
    bool CopySelection(const SelectionSet& selection, const std::string& destination);
    bool MoveSelection(const SelectionSet& selection, const std::string& destination);

    // Copies the directory `source` into `parent` (as parent/name-of-source), merging with a
    // directory of that name that is already there. The subdirectory that holds the destination
    // is skipped, so copying a directory into itself ends. `replaceSwitch` is one of the two
    // switches above (or the caller's own). False when anything was left out.
    bool CopyTree(const std::string& parent, const std::string& source, int& replaceSwitch);
    // The same, moving; each source directory is removed when everything has left it. A directory
    // on another file system mounted inside the tree is left where it is.
    bool MoveTree(const std::string& parent, const std::string& source, int& replaceSwitch);

    // Whether Copy and Move may run with this selection into `destination`: files, unless the
    // destination is their own directory or one above it; a directory, unless it is the
    // destination itself; never the root or nothing.
    static bool CanCopyOrMove(const SelectionSet& selection, const std::string& destination);

private:
    enum class Mode { Copy, Move };
    // How a file or directory went, and how far the consequences reach.
    enum class Flow {
        Continue,        // done, skipped, or failed silently in a file list
        DirectoryFailed, // the rest of this directory is left out; the enclosing one goes on
        Failed,          // a message was shown: the whole operation ends
        Cancelled,       // Cancel in the replace dialog: the whole operation ends
        Stopped,         // the user stopped it: the whole operation ends
    };
    class Operation;
    struct Tree;

    bool TransferSelection(Mode mode, const SelectionSet& selection, const std::string& destination);
    // The quick count of the work ahead, for the progress dialog.
    void CountWork(Mode mode, const std::vector<std::string>& paths, const DirectoryHandle& destination);
    bool TransferTopTree(Mode mode, const std::string& parent, const std::string& source, int& replaceSwitch);
    // A directory chosen by the user (the selected one, or one among the files): the subdirectory
    // holding the destination is left out, but not the directory itself.
    Flow TransferChosenDirectory(Operation& op, const DirectoryHandle& parent, const std::string& name,
                                 const DirectoryHandle& destination);
    // A directory found inside a tree; left out when the destination lies inside it.
    Flow TransferSubdirectory(Operation& op, Tree& tree, const DirectoryHandle& parent, const std::string& name,
                              const DirectoryHandle& destination);
    Flow TransferDirectory(Operation& op, Tree& tree, const DirectoryHandle& parent, const std::string& name,
                           const DirectoryHandle& source, const DirectoryHandle& destination);
    Flow TransferEntries(Operation& op, Tree& tree, const DirectoryHandle& source, const DirectoryHandle& made);
    Flow TransferFile(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                      const DirectoryHandle& to, bool inTree);
    Flow AskAndReplace(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                       const DirectoryHandle& to);
    Flow Replace(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                 const DirectoryHandle& to);
    TransferResult Attempt(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                           const DirectoryHandle& to, bool replace);
    // Whether the existing `name` in `to` cannot be replaced (a read-only file, a directory); such
    // a target is listed in the operation's report.
    bool ReplaceRefused(Operation& op, const DirectoryHandle& to, const std::string& name);
    // The flow after a failure that lies with the source: listed (unless the source is simply gone).
    Flow SourceFailed(Operation& op, const std::string& path, int error, Flow flow);
    // Ends the operation: the last sources of a move are removed, and what was left out is shown.
    void Finish(Operation& op);
    // Escape down (with `includeKey`) or Cancel pressed, and, in a file list, "Yes" to the question.
    bool StopWanted(Mode mode, bool includeKey);
    // Shows the message for a disk-full, invalid-name or read-only failure; false for other errors.
    bool ShowFailure(int error);
    int& SwitchOf(Mode mode) { return mode == Mode::Copy ? copySwitch : moveSwitch; }

    Prompter& prompter_;
    ReplacePrompt& replacePrompt_;
    const KeyState& keys_;
    OperationProgress& progress_;
    bool askBeforeStop_ = false; // in a file list
};

} // namespace virlo
