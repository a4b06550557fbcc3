// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// Starts programs with an argument vector, never through a shell: every argument reaches the
// program as exactly one argument, whatever characters it holds. Tests record instead.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Returns false when the program could not be started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory) = 0;
};

} // namespace virlo
