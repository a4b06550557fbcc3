// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecondWindowLauncher.h"

#include "ProcessStarter.h"
#include "Prompter.h"

namespace virlo {

bool StartSecondWindow(ProcessStarter& starter, Prompter& prompter, const std::string& programPath,
                       const std::string& workingDirectory)
{
    // No arguments are passed, so the new instance takes its tree from the working directory
    // alone; success returns without any message.
    if (starter.StartDetached(programPath, {}, workingDirectory))
        return true;
    prompter.Message(kSecondCopyFailedText, "Message", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
    return false;
}

} // namespace virlo
