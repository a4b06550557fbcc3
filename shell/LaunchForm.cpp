// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchForm.h"

#include "FileOpsTexts.h"
#include "Launcher.h"
#include "Prompter.h"
#include "ShellTexts.h"

namespace virlo {

LaunchForm::LaunchForm(Profile& profile, Launcher& launcher, Prompter& prompter)
    : list_(profile), launcher_(launcher), prompter_(prompter)
{
    // Loads at construction, so Count() and HasItem() reflect the profile before the dialog first
    // draws the list.
    list_.Load();
}

void LaunchForm::ShowSelectionMessage()
{
    prompter_.Message(texts::kSelectFileFromList, texts::kCaptionMessage, Prompter::Buttons::Ok,
                      Prompter::Icon::Information);
}

bool LaunchForm::Launch(int current)
{
    // An index of -1, or one past the end (5 with five programs, indices 0..4), gets the selection
    // message and keeps the dialog open.
    if (!HasItem(current)) {
        ShowSelectionMessage();
        return false;
    }
    launcher_.LaunchFileOrExplain(list_.Programs()[size_t(current)], prompter_);
    return true;
}

bool LaunchForm::LaunchOnDoubleClick(int current)
{
    // HasItem is checked first so that a double-click on no item returns false silently, without
    // the message Launch would show.
    return HasItem(current) && Launch(current);
}

void LaunchForm::AddProgram(const std::string& path)
{
    list_.Add(path);
}

void LaunchForm::RemoveProgram(int current)
{
    if (!HasItem(current)) {
        ShowSelectionMessage();
        return;
    }
    // The reload is done here because RemoveEntry leaves it to its caller.
    if (list_.RemoveEntry(current)) {
        list_.Load();
        return;
    }
    prompter_.Message(texts::kCannotDeleteLaunchEntry, texts::kCaptionMessage, Prompter::Buttons::Ok,
                      Prompter::Icon::Information);
}

} // namespace virlo
