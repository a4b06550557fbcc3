// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindFileCommand.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CommandTable.h"
#include "PathFunctions.h"
#include "SearchForFileDialog.h"

namespace virlo {

bool FindFileCommand::HandlesCommand(int id) const
{
    return id == Cmd::FindFile;
}

void FindFileCommand::OnCommand(int id)
{
    if (id != Cmd::FindFile)
        return;
    const Settings& settings = view_.GetSettings();
    SearchForFileDialog dialog(StartDirectory(), settings.hidden == 1, settings.system == 1, &view_);
    if (dialog.exec() != QDialog::Accepted || dialog.Form().result.empty())
        return;
    TravelToMatch(dialog.Form().result);
}

std::string FindFileCommand::StartDirectory() const
{
    const FileEntry* current = view_.CurrentDirectory();
    if (!current)
        return view_.Document().RootPath();
    const std::string path = view_.Document().Tree().PathOf(current);
    return current->IsDirectory() ? path : DirectoryPart(path);
}

void FindFileCommand::TravelToMatch(const std::string& path)
{
    DriveTree& tree = view_.Document().Tree();
    Scene& scene = view_.GetScene();
    const std::string root = EnsureTrailingSeparator(tree.RootPath());
    const std::string directory = DirectoryPart(path);
    if (!directory.starts_with(root))
        return; // the tree would be left without a root
    tree.OpenPath(path);
    // Every record of the tree is new: the selected files get their marks back in the drawers.
    for (const std::string& selected : view_.Selection().paths)
        tree.SetSelectedByPath(selected, true);

    // The box is looked up by its entry rather than by its name, which a box of the row behind it
    // may share. The root box stands for a file in the root.
    FileEntry* entry = directory == root ? nullptr : tree.EntryAtPath(directory);
    if (entry)
        entry->selected = true; // the directory opened last, as opening it by hand marks it
    view_.SetCurrentDirectory(entry);
    view_.LayOutAgain();
    const SceneObject* box = directory == root || entry ? scene.FindByEntry(entry) : nullptr;
    if (!box) {
        view_.RenderNow();
        return;
    }
    view_.Target() = TargetBox::Of(*box);
    view_.BuildDrawers();
    const SceneObject* drawer = scene.FindFileByName(FileNameOfPath(path));
    if (!drawer) {
        view_.RenderNow();
        return;
    }
    // The drawers go while the camera travels; the travel brings them back, so it is handed a
    // copy of the drawer.
    const SceneObject target = *drawer;
    view_.Target() = TargetBox::Of(target);
    scene.RemoveFileDrawers();
    view_.RenderNow();
    view_.Traveller().Start(target, true);
}

} // namespace virlo
