// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveMenuCommands.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CommandTable.h"
#include "DisconnectDialog.h"
#include "DriveDialog.h"
#include "FileTransfer.h"
#include "FormatFloppyDialog.h"
#include "NetworkConnectionsDialog.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>

namespace virlo {

// Exactly the four Drive menu ids. Since IsCommandEnabled returns this, all four are always
// enabled.
bool DriveMenuCommands::HandlesCommand(int id) const
{
    return id == Cmd::SelectDrive || id == Cmd::ConnectNetworkDrive || id == Cmd::DisconnectNetworkDrive
           || id == Cmd::FormatDisk;
}

// Ids outside those four are ignored.
void DriveMenuCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::SelectDrive: SelectDrive(); break;
    case Cmd::ConnectNetworkDrive: ConnectNetworkDrive(); break;
    case Cmd::DisconnectNetworkDrive: DisconnectNetworkDrive(); break;
    case Cmd::FormatDisk: FormatDisk(); break;
    default: break;
    }
}

void DriveMenuCommands::SelectDrive()
{
    // connections is declared before drives, which holds its address, so it outlives them. Each
    // call builds both afresh, so a connection just made is listed.
    NetworkConnections connections(view_.GetProfile(), view_.Network());
    DriveList drives(view_.Mounts(), &connections);
    const std::string shown = view_.Document().RootPath();
    DriveDialog dialog(drives, shown, &view_);
    // No line chosen gives no root at all: nothing to show, so nothing changes.
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    // For a volume that still needs mounting, this path is replaced by the mount point, and the
    // comparison below runs against that.
    std::string root = dialog.Chosen()->rootPath;
    if (dialog.Chosen()->NeedsMounting()) {
        const MountSource::MountOutcome outcome = view_.Mounts().MountVolume(dialog.Chosen()->volumeKey);
        if (!outcome.mounted) {
            view_.GetPrompter().Message(outcome.error, "Message", Prompter::Buttons::Ok, Prompter::Icon::Stop);
            return;
        }
        root = outcome.mountPoint;
    }
    // Choosing the root already shown rereads nothing and leaves the camera where it is.
    if (root != shown)
        ShowRoot(root);
}

void DriveMenuCommands::ShowRoot(const std::optional<std::string>& rootPath)
{
    CVirloDoc& doc = view_.Document();
    doc.Tree().ResetToRoot(rootPath);
    // The document's path is taken back from the tree, not from the argument, so with std::nullopt
    // it still gets the root the tree settled on.
    doc.SetRootPath(doc.Tree().RootPath());
    // Cleared before the new layout and Home, so neither starts from a directory of the old root.
    view_.SetCurrentDirectory(nullptr);
    view_.LayOutAgain();
    view_.Home();
    view_.PlaySoundEffect(view_.GetSettings().completeSound);
}

void DriveMenuCommands::ConnectNetworkDrive()
{
    NetworkConnections connections(view_.GetProfile(), view_.Network());
    NetworkConnectionsDialog dialog(connections, view_.Network(), view_.GetPrompter(), &view_);
    // Only an accepted dialog goes on to the drive dialog.
    if (dialog.exec() == QDialog::Accepted)
        SelectDrive();
}

void DriveMenuCommands::DisconnectNetworkDrive()
{
    NetworkConnections connections(view_.GetProfile(), view_.Network());
    DisconnectDialog dialog(connections, view_.GetPrompter(), &view_);
    // The dialog's result is ignored: Select Drive runs in any case.
    dialog.exec();
    SelectDrive();
    // The connection on show was disconnected and no other drive was chosen: its path is gone, so
    // the file system the program started on is shown instead of a tree that no longer exists.
    if (!IsDirectoryPath(view_.Document().RootPath()))
        ShowRoot(std::nullopt);
}

void DriveMenuCommands::FormatDisk()
{
    FormatFloppyDialog dialog(view_.GetSettings(), view_.Starter(),
                              QFile::encodeName(QDir::homePath()).toStdString(), &view_);
    dialog.exec();
}

} // namespace virlo
