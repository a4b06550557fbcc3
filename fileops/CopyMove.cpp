// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopyMove.h"

#include "DirectoryEntries.h"
#include "FileError.h"
#include "FileOpsTexts.h"
#include "KeyState.h"
#include "OperationProgress.h"
#include "ProgressScope.h"
#include "PathFunctions.h"
#include "Prompter.h"
#include "ReplacePrompt.h"
#include "SelectionSet.h"
#include "StagedFile.h"

#include <cerrno>
#include <unistd.h>

namespace virlo {

namespace {

std::string WithoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

// Whether `path` is `directory` or lies somewhere below it.
bool IsInside(const std::string& path, const std::string& directory)
{
    return path == directory || path.starts_with(EnsureTrailingSeparator(directory));
}

OperationProgress::Kind KindOf(bool copy)
{
    return copy ? OperationProgress::Kind::Copy : OperationProgress::Kind::Move;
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

bool CopyMove::CopyTree(const std::string& parent, const std::string& source, int& replaceSwitch)
{
    return TransferTopTree(Mode::Copy, parent, source, replaceSwitch);
}

bool CopyMove::MoveTree(const std::string& parent, const std::string& source, int& replaceSwitch)
{
    return TransferTopTree(Mode::Move, parent, source, replaceSwitch);
}

bool CopyMove::CanCopyOrMove(const SelectionSet& selection, const std::string& destination)
{
    if (selection.FileCount() > 0)
        return !IsInside(selection.paths.front(), WithoutTrailingSeparator(destination));
    if (selection.directorySelected)
        return WithoutTrailingSeparator(destination) != WithoutTrailingSeparator(selection.selectedDirectory);
    return false;
}

bool CopyMove::TransferSelection(Mode mode, const SelectionSet& selection, const std::string& destination)
{
    if (selection.driveSelected)
        return false;
    const std::string directory = EnsureTrailingSeparator(destination);
    if (selection.directorySelected)
        return TransferTopTree(mode, directory, selection.selectedDirectory, SwitchOf(mode));

    ProgressScope scope(progress_, KindOf(mode == Mode::Copy));
    askBeforeStop_ = true;
    Flow flow = Flow::Continue;
    for (const std::string& path : selection.paths) {
        if (StopWanted(mode, true)) {
            flow = Flow::Stopped;
            break;
        }
        // A directory among the paths goes with its tree.
        flow = IsDirectoryPath(path) ? TransferTree(mode, directory, path, SwitchOf(mode))
                                     : TransferFile(mode, path, directory + FileNameOfPath(path), SwitchOf(mode),
                                                    /*inTree=*/false);
        if (flow != Flow::Continue && flow != Flow::DirectoryFailed)
            break;
    }
    askBeforeStop_ = false;
    return flow == Flow::Continue || flow == Flow::DirectoryFailed || flow == Flow::Cancelled;
}

bool CopyMove::TransferTopTree(Mode mode, const std::string& parent, const std::string& source,
                               int& replaceSwitch)
{
    ProgressScope scope(progress_, KindOf(mode == Mode::Copy));
    const Flow flow = TransferTree(mode, parent, source, replaceSwitch);
    if (flow == Flow::Stopped)
        prompter_.Message(mode == Mode::Copy ? texts::kCopyStopped : texts::kMoveStopped, texts::kCaptionMessage,
                          Prompter::Buttons::Ok, Prompter::Icon::Information);
    return flow == Flow::Continue;
}

CopyMove::Flow CopyMove::TransferTree(Mode mode, const std::string& parent, const std::string& source,
                                      int& replaceSwitch)
{
    const std::string newDirectory = EnsureTrailingSeparator(parent) + FileNameOfPath(source);
    if (IsSameFile(newDirectory, source))
        return Flow::Continue; // a directory into its own parent: every file is already there
    if (mode == Mode::Move && RenameNoReplace(source, newDirectory) == 0)
        return Flow::Continue; // one rename moves the whole tree when nothing is in the way
    if (const int error = MakeDirectoryLike(newDirectory, source, /*flushAcross=*/mode == Mode::Move))
        return ShowFailure(error) ? Flow::Failed : Flow::DirectoryFailed;
    const auto entries = ReadDirectoryEntries(source);
    if (!entries)
        return Flow::DirectoryFailed;

    const std::string from = EnsureTrailingSeparator(source);
    const std::string to = EnsureTrailingSeparator(newDirectory);
    for (const DirectoryEntry& entry : *entries) {
        const std::string full = from + entry.name;
        Flow flow = Flow::Continue;
        if (entry.IsDirectory()) {
            if (IsInside(newDirectory, full))
                continue; // the destination lies inside it: copying it would never end
            flow = TransferTree(mode, newDirectory, full, replaceSwitch);
            if (flow == Flow::DirectoryFailed)
                flow = Flow::Continue; // that subdirectory is incomplete; this one goes on
        } else {
            flow = StopWanted(mode, true) ? Flow::Stopped : TransferFile(mode, full, to + entry.name, replaceSwitch, true);
        }
        if (flow != Flow::Continue)
            return flow;
    }
    if (mode == Mode::Move)
        ::rmdir(source.c_str()); // fails, and the source stays, when anything was left in it
    return Flow::Continue;
}

CopyMove::Flow CopyMove::TransferFile(Mode mode, const std::string& source, const std::string& target,
                                      int& replaceSwitch, bool inTree)
{
    progress_.StartFile(source);
    // A copy with the switch off writes over at once; a move always tries without replacing first.
    const bool replaceAtOnce = mode == Mode::Copy && replaceSwitch == 0;
    int error = Attempt(mode, source, target, replaceAtOnce);
    Flow flow = Flow::Continue;
    if (error == EEXIST && !replaceAtOnce && !IsSameFile(source, target)) {
        if (replaceSwitch == 0) {
            flow = Replace(mode, source, target);
        } else {
            switch (replacePrompt_.AskReplace(target)) {
            case ReplaceAnswer::ReplaceAll:
                replaceSwitch = 0;
                flow = Replace(mode, source, target);
                break;
            case ReplaceAnswer::Replace:
                flow = Replace(mode, source, target);
                break;
            case ReplaceAnswer::Cancel:
                flow = Flow::Cancelled;
                break;
            case ReplaceAnswer::Skip:
                break;
            }
        }
        error = 0;
    }
    progress_.FinishFile();
    if (error == 0)
        return flow;
    if (error == ECANCELED)
        return Flow::Stopped;
    if (ShowFailure(error))
        return Flow::Failed;
    return inTree ? Flow::DirectoryFailed : Flow::Continue;
}

CopyMove::Flow CopyMove::Replace(Mode mode, const std::string& source, const std::string& target)
{
    const int error = Attempt(mode, source, target, /*replace=*/true);
    if (error == ECANCELED)
        return Flow::Stopped;
    return ShowFailure(error) ? Flow::Failed : Flow::Continue;
}

int CopyMove::Attempt(Mode mode, const std::string& source, const std::string& target, bool replace)
{
    // Between chunks only the Cancel button counts: a held Escape would ask once per chunk.
    const ChunkCallback onChunk = [&](uint64_t bytes) {
        progress_.AddBytes(bytes);
        return !StopWanted(mode, false);
    };
    return mode == Mode::Copy ? CopyFileTo(source, target, replace, onChunk) : MoveFileTo(source, target, replace, onChunk);
}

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
