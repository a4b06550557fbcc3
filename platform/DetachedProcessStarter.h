// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProcessStarter.h"

namespace virlo {

// The real starter: finds the program (FindProgram), refuses anything that is not a program file
// (IsProgramFile: ELF or "#!"; nothing ever falls back to running a file through /bin/sh), and
// executes it in a session of its own as a grandchild, so it is never left behind as a zombie of
// this process. The names go to the kernel as they are: no text conversion touches them. Returns
// true once the program itself runs; false when it was refused, the working directory could not
// be entered or the kernel refused to execute it.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) override;
};

} // namespace virlo
