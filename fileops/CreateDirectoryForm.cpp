// SPDX-License-Identifier: GPL-3.0-or-later
#include "CreateDirectoryForm.h"

#include "FileOpsTexts.h"
#include "LaunchTexts.h"
#include "PathFunctions.h"
#include "Prompter.h"

#include <sys/stat.h>

namespace virlo {

std::string CreateDirectoryForm::NewPath() const
{
    return EnsureTrailingSeparator(parentPath_) + name;
}

bool CreateDirectoryForm::Ok(Prompter& prompter)
{
    // mkdir with mode 0777 (narrowed by the umask) fails when the name already exists or is
    // refused; the message is shown and false keeps the dialog open.
    if (::mkdir(NewPath().c_str(), 0777) == 0)
        return true;
    prompter.Message(texts::kCreateDirectoryFailed, texts::kCaptionMessage, Prompter::Buttons::Ok,
                     Prompter::Icon::Exclamation);
    return false;
}

} // namespace virlo
