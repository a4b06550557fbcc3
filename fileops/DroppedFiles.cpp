// SPDX-License-Identifier: GPL-3.0-or-later
#include "DroppedFiles.h"

#include "CopyMove.h"
#include "FileOpsTexts.h"
#include "LaunchTexts.h"
#include "Prompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "UriList.h"

#include <QMimeData>

namespace virlo {

std::string DroppedUriList(const QMimeData& data)
{
    // When the drop carries no uri-list, QMimeData::data returns an empty array, which gives "".
    return data.data("text/uri-list").toStdString();
}

bool CopyDroppedFiles(CopyMove& copyMove, const std::string& uriList, const std::string& destination)
{
    SelectionSet dropped;
    dropped.paths = LocalPathsOfUriList(uriList); // appended in drop order, never sorted
    // With no local path left, CopySelection is never called.
    if (dropped.paths.empty())
        return false;
    return copyMove.CopySelection(dropped, destination);
}

bool ConfirmDragOut(Prompter& prompter, const Settings& settings, bool move)
{
    // Only a setting of exactly 1 asks. Any other value starts the drag without a question, and
    // any answer but Yes cancels it.
    if ((move ? settings.move : settings.copy) != 1)
        return true;
    return prompter.Message(texts::kConfirmDropOut, texts::kCaptionConfirmation, Prompter::Buttons::YesNo,
                            Prompter::Icon::Question)
           == Prompter::Answer::Yes;
}

} // namespace virlo
