// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// Starts programs with an argument vector, never through a shell: every argument reaches the
// program as exactly one argument, byte for byte, whatever it holds. Tests record instead.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts `program` (a path, or a bare name looked up on $PATH; it is also the program's first
    // argument) with `arguments` in `workingDirectory` ("" keeps the current one), detached: it
    // runs on after this program ends. Returns false when it could not be started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory) = 0;
};

} // namespace virlo
