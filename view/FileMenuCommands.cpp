// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileMenuCommands.h"

#include "AssociationsDialog.h"
#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CommandTable.h"
#include "CreateDirectoryDialog.h"
#include "FileFilterDialog.h"
#include "FileIcon.h"
#include "LaunchDialog.h"
#include "SelectedItemsDialog.h"
#include "SortOrderDialog.h"

namespace virlo {

// Six ids, among them SelectedList from the View menu. Each is always enabled, since
// IsCommandEnabled returns this.
bool FileMenuCommands::HandlesCommand(int id) const
{
    return id == Cmd::FileFilter || id == Cmd::SortOrder || id == Cmd::SelectedList || id == Cmd::CreateDirectory
           || id == Cmd::Associate || id == Cmd::LaunchApplication;
}

void FileMenuCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::FileFilter: FileFilter(); break;
    case Cmd::SortOrder: SortOrder(); break;
    case Cmd::SelectedList: SelectedList(); break;
    case Cmd::CreateDirectory: CreateDirectory(); break;
    case Cmd::Associate: Associate(); break;
    case Cmd::LaunchApplication: LaunchApplication(); break;
    default: break;
    }
}

void FileMenuCommands::FileFilter()
{
    // The dialog edits a copy that is written back only on acceptance. A cancelled dialog
    // therefore leaves the filter untouched and nothing is rebuilt.
    virlo::FileFilter copy = view_.Filter();
    FileFilterDialog dialog(copy, view_.GetPrompter(), &view_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    view_.Filter() = copy;
    // The drawers are rebuilt for the new filter, then the scene is drawn at once.
    view_.BuildDrawers();
    view_.RenderNow();
}

void FileMenuCommands::SortOrder()
{
    SortOrderDialog dialog(view_.GetSettings(), view_.GetProfile(), &view_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    DriveTree& tree = view_.Document().Tree();
    // Only the current directory is reread in the new order. With none current, the whole tree is
    // read again from the document's root.
    if (FileEntry* current = view_.CurrentDirectory())
        tree.OpenEntry(current);
    else
        tree.ResetToRoot(view_.Document().RootPath());
    // The directories below the reread one were replaced: the scene must not keep pointing at them.
    view_.LayOutAgain();
    view_.BuildDrawers();
    view_.RenderNow();
}

void FileMenuCommands::CreateDirectory()
{
    const FileEntry* current = view_.CurrentDirectory();
    // The new directory goes under the current directory, or under the root when none is current.
    const std::string parent = current ? view_.Document().Tree().PathOf(current) : view_.Document().RootPath();
    CreateDirectoryDialog dialog(parent, view_.GetPrompter(), &view_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The tree is read again so the new directory appears, then laid out with LayOutKeepingDrawers
    // rather than LayOutAgain as after a sort.
    view_.RereadTree();
    view_.LayOutKeepingDrawers();
    view_.RenderNow();
}

void FileMenuCommands::SelectedList()
{
    // Icons are 16x16 pixmaps of each path's file icon from the launcher. The lambda captures
    // this, so it is usable only while the view lives.
    auto fileIcon = [this](const std::string& path) { return FileIcon(view_.TheLauncher(), path).pixmap(16, 16); };
    SelectedItemsDialog dialog(view_.GetSettings(), view_.GetProfile(), view_.Selection(), view_.Document().Tree(),
                               view_.HelpOpener(), fileIcon, &view_);
    dialog.exec();
    // The scene is redrawn whatever the dialog's result.
    view_.RenderNow();
}

void FileMenuCommands::Associate()
{
    // ProgramFileDialog::ChooseProgram is passed in as the program picker. Nothing in the view is
    // refreshed afterwards, here or after the launch list.
    AssociationsDialog dialog(view_.Classes(), view_.GetPrompter(), view_.HelpOpener(), &ProgramFileDialog::ChooseProgram,
                              &view_);
    dialog.exec();
}

void FileMenuCommands::LaunchApplication()
{
    LaunchDialog dialog(view_.GetProfile(), view_.TheLauncher(), view_.GetPrompter(), &ProgramFileDialog::ChooseProgram,
                        &view_);
    dialog.exec();
}

} // namespace virlo
