// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopyMove.h"

#include "DirectoryEntries.h"
#include "DirectoryHandle.h"
#include "FileError.h"
#include "FileOpsTexts.h"
#include "HardLinkMap.h"
#include "KeyState.h"
#include "OperationProgress.h"
#include "PathFunctions.h"
#include "ProgressScope.h"
#include "Prompter.h"
#include "ReplacePrompt.h"
#include "SelectionSet.h"
#include "SourceRemovals.h"
#include "StagedFile.h"
#include "TransferReport.h"
#include "WorkTally.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace virlo {

// What one copy or move carries from file to file.
class CopyMove::Operation {
public:
    // replaceSwitch is bound to the caller's variable, so a "Replace All" during this operation
    // stays set after it ends.
    Operation(Mode mode, int& replaceSwitch) : mode(mode), replaceSwitch(replaceSwitch), removals(report) {}

    const Mode mode;
    // Zero means replace without asking. AskAndReplace writes 0 here on "Replace All".
    int& replaceSwitch;
    TransferReport report;
    SourceRemovals removals; // after `report`, which it writes to until it goes
    // Destination directories whose staging leftovers this operation has cleared already.
    std::set<FileId> cleared;
};

// What one directory tree carries from directory to directory.
struct CopyMove::Tree {
    // Never entered as a source: the destination and every directory above it (the directory
    // that holds the destination would be copied into itself without end), and every directory
    // this tree made.
    std::set<FileId> doNotEnter;
    // Given to CopyEntryAt only for files inside a tree. Files from a plain selection pass no map.
    HardLinkMap links;
};

namespace {

// Whether `path` is `directory` or lies somewhere below it.
bool IsInside(const std::string& path, const std::string& directory)
{
    // The separator is appended so that a sibling with a longer name does not count: "/a/bc" is
    // not inside "/a/b", but "/a/b/c" is.
    return path == directory || path.starts_with(EnsureTrailingSeparator(directory));
}

OperationProgress::Kind KindOf(bool copy)
{
    return copy ? OperationProgress::Kind::Copy : OperationProgress::Kind::Move;
}

// AT_SYMLINK_NOFOLLOW makes a symbolic link describe itself rather than its target.
bool Stat(const DirectoryHandle& dir, const std::string& name, struct stat& st)
{
    return ::fstatat(dir.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether `name` in `from` and in `to` are one and the same file.
bool SameEntry(const DirectoryHandle& from, const std::string& name, const DirectoryHandle& to)
{
    // Both lookups must succeed and give the same FileId. This is true when source and destination
    // are one directory, or when the two names are links to the same file.
    struct stat a {}, b {};
    return Stat(from, name, a) && Stat(to, name, b) && FileId::Of(a) == FileId::Of(b);
}

} // namespace

CopyMove::CopyMove(Prompter& prompter, ReplacePrompt& replacePrompt, const KeyState& keys,
                   OperationProgress& progress)
    : prompter_(prompter), replacePrompt_(replacePrompt), keys_(keys), progress_(progress)
{
}

bool CopyMove::CopySelection(const SelectionSet& selection, const std::string& destination)
{
    return TransferSelection(Mode::Copy, selection, destination);
}

bool CopyMove::MoveSelection(const SelectionSet& selection, const std::string& destination)
{
    return TransferSelection(Mode::Move, selection, destination);
}

// Uses the caller's replace switch instead of the mode's own.
bool CopyMove::CopyTree(const std::string& parent, const std::string& source, int& replaceSwitch)
{
    return TransferTopTree(Mode::Copy, parent, source, replaceSwitch);
}

bool CopyMove::MoveTree(const std::string& parent, const std::string& source, int& replaceSwitch)
{
    return TransferTopTree(Mode::Move, parent, source, replaceSwitch);
}

// Only the first selected path is checked. For files, the answer is false when that path already
// lies in the destination or below it: with "/a/x" and destination "/a/", "/a/x" is inside "/a". A
// selected directory must differ from the destination. With nothing selected the answer is false.
bool CopyMove::CanCopyOrMove(const SelectionSet& selection, const std::string& destination)
{
    if (selection.FileCount() > 0)
        return !IsInside(selection.paths.front(), WithoutTrailingSeparator(destination));
    if (selection.directorySelected)
        return WithoutTrailingSeparator(destination) != WithoutTrailingSeparator(selection.selectedDirectory);
    return false;
}

// A selected drive is refused, and a selected directory becomes a whole-tree transfer. Otherwise
// the listed paths are transferred one by one into one destination.
bool CopyMove::TransferSelection(Mode mode, const SelectionSet& selection, const std::string& destination)
{
    if (selection.driveSelected)
        return false;
    if (selection.directorySelected)
        return TransferTopTree(mode, destination, selection.selectedDirectory, SwitchOf(mode));

    Operation op(mode, SwitchOf(mode));
    Flow flow = Flow::Continue;
    {
        // The progress scope ends at the closing brace, before Finish shows the report.
        ProgressScope scope(progress_, KindOf(mode == Mode::Copy));
        const DirectoryHandle to = DirectoryHandle::Open(destination, /*followLink=*/true);
        // An unopenable destination is shown only when ShowFailure knows the error. Otherwise it
        // counts as DirectoryFailed, and the method still returns true after doing nothing.
        if (!to.IsOpen())
            flow = ShowFailure(to.Error()) ? Flow::Failed : Flow::DirectoryFailed;
        else
            CountWork(mode, selection.paths, to);
        // Stop requests are confirmed with a question only inside this loop. Whole-tree transfers
        // never set this flag, so they stop at once.
        askBeforeStop_ = true;
        DirectoryHandle from; // the current file's directory, shared by the files listed from it
        std::string fromPath;
        for (auto path = selection.paths.begin(); to.IsOpen() && path != selection.paths.end(); ++path) {
            if (StopWanted(mode, true)) {
                flow = Flow::Stopped;
                break;
            }
            // The source directory is reopened only when the directory part changes. For "/a/x",
            // "/a/y", "/b/z", "/a" is opened once and "/b" once.
            if (!from.IsOpen() || DirectoryPart(*path) != fromPath) {
                fromPath = DirectoryPart(*path);
                from = DirectoryHandle::Open(fromPath, /*followLink=*/true);
            }
            const std::string name = FileNameOfPath(*path);
            struct stat st {};
            // errno is read straight after the failed Stat. If the directory failed to open, its
            // stored error is used instead.
            if (!from.IsOpen() || !Stat(from, name, st))
                flow = SourceFailed(op, *path, from.IsOpen() ? errno : from.Error(), Flow::Continue);
            else if (S_ISDIR(st.st_mode)) // a directory among the paths goes with its tree
                flow = TransferChosenDirectory(op, from, name, to);
            else
                flow = TransferFile(op, nullptr, from, name, to, /*inTree=*/false);
            // Continue and DirectoryFailed move on to the next path; Failed, Stopped and Cancelled
            // end the loop.
            if (flow != Flow::Continue && flow != Flow::DirectoryFailed)
                break;
        }
        askBeforeStop_ = false;
        op.removals.Flush();
    }
    Finish(op);
    // Cancelled and DirectoryFailed count as success here; only Failed and Stopped return false.
    return flow == Flow::Continue || flow == Flow::DirectoryFailed || flow == Flow::Cancelled;
}

// Transfers the single directory `source` into `parent`. Unlike the selection path, only a flow of
// Continue counts as success.
bool CopyMove::TransferTopTree(Mode mode, const std::string& parent, const std::string& source,
                               int& replaceSwitch)
{
    Operation op(mode, replaceSwitch);
    Flow flow = Flow::Continue;
    {
        ProgressScope scope(progress_, KindOf(mode == Mode::Copy));
        const DirectoryHandle to = DirectoryHandle::Open(parent, /*followLink=*/true);
        std::string name;
        // OpenParentOf opens the directory that holds `source` and stores source's last path
        // component in name.
        const DirectoryHandle from = DirectoryHandle::OpenParentOf(source, name);
        if (!to.IsOpen())
            flow = ShowFailure(to.Error()) ? Flow::Failed : Flow::DirectoryFailed;
        else if (!from.IsOpen())
            flow = SourceFailed(op, source, from.Error(), Flow::DirectoryFailed);
        else {
            CountWork(mode, {source}, to);
            flow = TransferChosenDirectory(op, from, name, to);
        }
        op.removals.Flush();
    }
    // The "stopped" message is shown only for whole-tree transfers.
    if (flow == Flow::Stopped)
        prompter_.Message(mode == Mode::Copy ? texts::kCopyStopped : texts::kMoveStopped, texts::kCaptionMessage,
                          Prompter::Buttons::Ok, Prompter::Icon::Information);
    Finish(op);
    return flow == Flow::Continue;
}

// Tallies the files and bytes ahead of the transfer, tagged with the destination's device. Each
// partial count goes through progress_.Counting, and the final totals become the progress bar's
// range.
void CopyMove::CountWork(Mode mode, const std::vector<std::string>& paths, const DirectoryHandle& destination)
{
    WorkTally tally(mode == Mode::Copy ? WorkTally::Purpose::Copy : WorkTally::Purpose::Move,
                    destination.Status().st_dev,
                    [this](const WorkTally::Totals& so) { return progress_.Counting(so.files, so.bytes); });
    tally.AddAll(paths); // a Cancel meanwhile stays for the first file's stop check
    progress_.SetTotal(tally.Result().files, tally.Result().bytes);
}

// Each chosen directory starts a fresh Tree. Its never-enter set is seeded with the destination
// and its ancestors before the walk begins.
CopyMove::Flow CopyMove::TransferChosenDirectory(Operation& op, const DirectoryHandle& parent, const std::string& name,
                                                 const DirectoryHandle& destination)
{
    const DirectoryHandle source = parent.Child(name);
    if (!source.IsOpen())
        return SourceFailed(op, parent.PathOf(name), source.Error(), Flow::DirectoryFailed);
    Tree tree;
    tree.doNotEnter = destination.SelfAndAncestors();
    return TransferDirectory(op, tree, parent, name, source, destination);
}

// A subdirectory in the never-enter set is skipped silently, with Continue and no report.
CopyMove::Flow CopyMove::TransferSubdirectory(Operation& op, Tree& tree, const DirectoryHandle& parent,
                                              const std::string& name, const DirectoryHandle& destination)
{
    const DirectoryHandle source = parent.Child(name);
    if (!source.IsOpen())
        return SourceFailed(op, parent.PathOf(name), source.Error(), Flow::DirectoryFailed);
    if (tree.doNotEnter.contains(source.Id()))
        return Flow::Continue;
    return TransferDirectory(op, tree, parent, name, source, destination);
}

// The steps run in order: refuse moving a mount point, stop if the destination already is this
// directory, try a single rename for a move, otherwise make the directory and recurse into it.
CopyMove::Flow CopyMove::TransferDirectory(Operation& op, Tree& tree, const DirectoryHandle& parent,
                                           const std::string& name, const DirectoryHandle& source,
                                           const DirectoryHandle& destination)
{
    if (op.mode == Mode::Move && source.IsMountedInside(parent)) {
        // Moving it would empty a file system that was only mounted here.
        op.report.Add(source.Path(), LeftOutReason::OtherFileSystem);
        return Flow::DirectoryFailed;
    }
    struct stat existing {};
    // The destination name already refers to the source directory itself.
    if (Stat(destination, name, existing) && FileId::Of(existing) == source.Id())
        return Flow::Continue; // a directory into its own parent: everything is already there
    if (op.mode == Mode::Move && RenameEntryAt(parent, name, destination, name, /*replace=*/false).error == 0)
        return Flow::Continue; // one rename moves the whole tree when nothing is in the way
    DirectoryHandle made;
    bool created = false;
    // A nonzero error means the directory could not be made. EEXIST is reported as a file in the
    // way; other errors are shown only if ShowFailure knows them. In both cases only this tree is
    // given up.
    if (const int error = MakeDirectoryAt(destination, name, made, created)) {
        if (error == EEXIST) {
            op.report.Add(destination.PathOf(name), LeftOutReason::FileInTheWay);
            return Flow::DirectoryFailed;
        }
        return ShowFailure(error) ? Flow::Failed : Flow::DirectoryFailed;
    }
    // The new directory is never entered as a source. This matters when copying a tree into
    // itself: copying "/a" into "/a/b" makes "/a/b/a", which the walk of "/a" must not descend
    // into.
    tree.doNotEnter.insert(made.Id());
    const Flow flow = TransferEntries(op, tree, source, made);
    // Only a directory this call created is finished from its source; a directory that already
    // existed is left as it was.
    if (created)
        FinishDirectory(made, source);
    // A moved directory is queued for removal only if every entry under it came through.
    if (op.mode == Mode::Move && flow == Flow::Continue)
        op.removals.AddDirectory(parent, name); // stays when anything was left in it
    return flow;
}

CopyMove::Flow CopyMove::TransferEntries(Operation& op, Tree& tree, const DirectoryHandle& source,
                                         const DirectoryHandle& made)
{
    const auto entries = ReadDirectoryEntries(source.Fd());
    if (!entries)
        return SourceFailed(op, source.Path(), errno, Flow::DirectoryFailed);
    for (const DirectoryEntry& entry : *entries) {
        Flow flow = Flow::Continue;
        if (entry.IsDirectory()) {
            flow = TransferSubdirectory(op, tree, source, entry.name, made);
            // A subdirectory that failed is left incomplete, and its siblings are still
            // transferred.
            if (flow == Flow::DirectoryFailed)
                flow = Flow::Continue; // that subdirectory is incomplete; this one goes on
        } else {
            // Stop is checked before each file, with Escape counting. Subdirectories are not
            // checked themselves; their files are.
            flow = StopWanted(op.mode, true) ? Flow::Stopped
                                             : TransferFile(op, &tree, source, entry.name, made, /*inTree=*/true);
        }
        if (flow != Flow::Continue)
            return flow;
    }
    return Flow::Continue;
}

// Gives up the whole operation on a known failure. A failure inside a tree yields DirectoryFailed,
// which ends this directory's remaining entries; outside a tree the next path goes on.
CopyMove::Flow CopyMove::TransferFile(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                                      const DirectoryHandle& to, bool inTree)
{
    progress_.StartFile(from.PathOf(name));
    // A copy with the switch off writes over at once; a move always tries without replacing first.
    const bool replaceAtOnce = op.mode == Mode::Copy && op.replaceSwitch == 0;
    Flow flow = Flow::Continue;
    TransferResult result;
    // When replacing at once, a directory or a read-only file at the target is reported and no
    // attempt is made.
    if (!replaceAtOnce || !ReplaceRefused(op, to, name))
        result = Attempt(op, tree, from, name, to, replaceAtOnce);
    // An existing target leads to a question only when it is a different file and a prompt is in
    // use. A file onto itself is quietly passed over.
    if (result.error == EEXIST && !result.atSource) {
        if (!SameEntry(from, name, to) && !replaceAtOnce)
            flow = AskAndReplace(op, tree, from, name, to);
        result = {}; // the file itself is there already, or the answer decided
    }
    // The file's progress is closed before any failure handling, so it ends even when the file
    // failed.
    progress_.FinishFile();
    if (result.error == 0)
        return flow;
    if (result.error == ECANCELED)
        return Flow::Stopped;
    if (result.atSource)
        return SourceFailed(op, from.PathOf(name), result.error, Flow::Continue);
    if (ShowFailure(result.error))
        return Flow::Failed;
    // A failure ShowFailure does not recognise is not shown on its own.
    return inTree ? Flow::DirectoryFailed : Flow::Continue;
}

// A refused target is skipped. A switch of 0 (a move after "Replace All") replaces without asking;
// otherwise the user is asked.
CopyMove::Flow CopyMove::AskAndReplace(Operation& op, Tree* tree, const DirectoryHandle& from,
                                       const std::string& name, const DirectoryHandle& to)
{
    if (ReplaceRefused(op, to, name))
        return Flow::Continue;
    if (op.replaceSwitch == 0)
        return Replace(op, tree, from, name, to);
    switch (replacePrompt_.AskReplace(to.PathOf(name))) {
    case ReplaceAnswer::ReplaceAll:
        // Zeroing the switch makes every later clash in this operation replace without a question,
        // and it stays zero in the caller's variable.
        op.replaceSwitch = 0;
        return Replace(op, tree, from, name, to);
    case ReplaceAnswer::Replace:
        return Replace(op, tree, from, name, to);
    // Cancelled ends the loop. The selection path still returns true for it; a whole-tree transfer
    // returns false.
    case ReplaceAnswer::Cancel:
        return Flow::Cancelled;
    case ReplaceAnswer::Skip:
        break;
    }
    return Flow::Continue;
}

CopyMove::Flow CopyMove::Replace(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                                 const DirectoryHandle& to)
{
    // Second attempt, this time allowed to overwrite the target.
    const TransferResult result = Attempt(op, tree, from, name, to, /*replace=*/true);
    if (result.error == ECANCELED)
        return Flow::Stopped;
    if (result.atSource)
        return SourceFailed(op, from.PathOf(name), result.error, Flow::Continue);
    return ShowFailure(result.error) ? Flow::Failed : Flow::Continue;
}

// A move first tries a rename; only EXDEV (another file system) falls back to copying.
TransferResult CopyMove::Attempt(Operation& op, Tree* tree, const DirectoryHandle& from, const std::string& name,
                                 const DirectoryHandle& to, bool replace)
{
    if (op.mode == Mode::Move) {
        const TransferResult renamed = RenameEntryAt(from, name, to, name, replace);
        if (renamed.error != EXDEV)
            return renamed;
    }
    // Between chunks only the Cancel button counts: a held Escape would ask once per chunk.
    const ChunkCallback onChunk = [&](uint64_t bytes) {
        // Each chunk adds to the bytes done before the Cancel button is checked.
        progress_.AddBytes(bytes);
        return !StopWanted(op.mode, false);
    };
    CopiedFile copied;
    const TransferResult result =
        CopyEntryAt(from, name, to, name, replace, onChunk, tree ? &tree->links : nullptr, &copied);
    if (result.error != 0)
        return result;
    // set::insert reports true only the first time, so staging leftovers are cleared once per
    // destination directory per operation, on the first staged copy that lands there.
    if (copied.temporaryName && op.cleared.insert(to.Id()).second)
        RemoveStagingLeftovers(to.Fd());
    if (op.mode == Mode::Move) // another file system: the source goes once its copy is on the disk
        op.removals.AddFile(from, name, FileVersion::Of(copied.source), to);
    return result;
}

// No target means nothing to refuse. A directory or a read-only file is reported and refused; an
// ordinary writable file may be replaced.
bool CopyMove::ReplaceRefused(Operation& op, const DirectoryHandle& to, const std::string& name)
{
    struct stat existing {};
    if (!Stat(to, name, existing))
        return false;
    if (S_ISDIR(existing.st_mode))
        op.report.Add(to.PathOf(name), LeftOutReason::DirectoryInTheWay);
    else if (IsReadOnly(existing)) // as Delete refuses it
        op.report.Add(to.PathOf(name), LeftOutReason::ReadOnlyTarget);
    else
        return false;
    return true;
}

// The given flow is returned unchanged, so the caller chooses whether an unreadable source ends a
// directory or is just passed over.
CopyMove::Flow CopyMove::SourceFailed(Operation& op, const std::string& path, int error, Flow flow)
{
    if (error != ENOENT) // a source that is gone is simply passed over
        op.report.Add(path, LeftOutReason::Unreadable, error);
    return flow;
}

// Pending source removals are carried out before the collected report is shown as one message.
void CopyMove::Finish(Operation& op)
{
    op.removals.Flush();
    if (!op.report.Empty())
        prompter_.Message(op.report.Message(op.mode == Mode::Move), texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Exclamation);
}

// TakeCancel consumes the Cancel request, so a "No" answer does not ask again for the same click.
// Escape counts only when includeKey is set. Outside the selection loop a stop request is obeyed
// without a question.
bool CopyMove::StopWanted(Mode mode, bool includeKey)
{
    const bool cancel = progress_.TakeCancel();
    if (!cancel && !(includeKey && keys_.IsDown(KeyState::Key::Escape)))
        return false;
    if (!askBeforeStop_)
        return true;
    return prompter_.Message(mode == Mode::Copy ? texts::kStopCopy : texts::kStopMove, texts::kCaptionConfirmation,
                             Prompter::Buttons::YesNo, Prompter::Icon::Question)
           == Prompter::Answer::Yes;
}

// Only disk full, invalid name and access denied are shown; true tells the caller to fail the
// whole operation. Any other error returns false, and the caller goes on.
bool CopyMove::ShowFailure(int error)
{
    const char* text = nullptr;
    switch (ClassifyError(error)) {
    case FileError::DiskFull:
        text = texts::kDiskFull;
        break;
    case FileError::InvalidName:
        text = texts::kInvalidName;
        break;
    case FileError::AccessDenied:
        text = texts::kReadOnlyDestination;
        break;
    default:
        return false;
    }
    prompter_.Message(text, texts::kCaptionMessage, Prompter::Buttons::Ok, Prompter::Icon::Information);
    return true;
}

} // namespace virlo
