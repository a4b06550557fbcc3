// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewMenuCommands.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CommandTable.h"

namespace virlo {

// IsCommandEnabled forwards here, so exactly these three ids are both handled and enabled.
bool ViewMenuCommands::HandlesCommand(int id) const
{
    return id == Cmd::VertScrollAsDepth || id == Cmd::Refresh || id == Cmd::ClearFileDetails;
}

bool ViewMenuCommands::IsCommandChecked(int id) const
{
    // Only the depth toggle carries a check mark, and only while the vertical bar works as depth.
    return id == Cmd::VertScrollAsDepth && view_.VerticalAsDepth();
}

void ViewMenuCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::VertScrollAsDepth: view_.SetVerticalAsDepth(!view_.VerticalAsDepth()); break;
    case Cmd::Refresh: Refresh(); break;
    case Cmd::ClearFileDetails: ClearFileDetails(); break;
    default: break;
    }
}

void ViewMenuCommands::Refresh()
{
    // The tree goes back to the document's root path, and the current directory is set to null
    // before the scene is laid out again; the selection is cleared and the camera goes home.
    CVirloDoc& doc = view_.Document();
    doc.Tree().ResetToRoot(doc.RootPath());
    view_.SetCurrentDirectory(nullptr);
    view_.LayOutAgain();
    view_.Selection().Clear();
    view_.Home();
    view_.PlaySoundEffect(view_.GetSettings().completeSound);
}

void ViewMenuCommands::ClearFileDetails()
{
    // Every file is unselected, then the tree is reread and laid out again; unlike Refresh, the
    // camera stays where it is and the view is drawn at once.
    view_.Document().Tree().SelectAllFiles(false);
    view_.RereadTree();
    view_.LayOutAgain();
    view_.Selection().Clear();
    view_.PlaySoundEffect(view_.GetSettings().completeSound);
    view_.RenderNow();
}

} // namespace virlo
