// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsMenuCommands.h"

#include "CVirloView.h"
#include "CommandTable.h"
#include "MusicDialog.h"
#include "SoundDialog.h"

namespace virlo {

bool OptionsMenuCommands::HandlesCommand(int id) const
{
    return id == Cmd::Sound || id == Cmd::Music;
}

void OptionsMenuCommands::OnCommand(int id)
{
    // The dialogs bring their players in line with the settings themselves: the Sound dialog
    // however it closes, the Music dialog on Apply.
    if (id == Cmd::Sound) {
        SoundDialog dialog(view_.GetSettings(), view_.GetProfile(), view_.Effects(), &view_);
        dialog.exec();
    } else if (id == Cmd::Music) {
        MusicDialog dialog(view_.GetSettings(), view_.GetProfile(), view_.Music(), &view_);
        dialog.exec();
    }
}

} // namespace virlo
