// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

class ProcessStarter;
class Prompter;

// Starts a second, independent instance of the program (`programPath`) without arguments in the
// working directory, so it shows the tree of that directory's mount point; tells the user when it
// cannot be started. Returns whether it started.
bool StartSecondWindow(ProcessStarter& starter, Prompter& prompter, const std::string& programPath,
                       const std::string& workingDirectory);

inline constexpr const char* kSecondCopyFailedText = "VIRLO was not able to start a second copy of itself.";

} // namespace virlo
