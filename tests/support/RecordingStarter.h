// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProcessStarter.h"

#include <string>
#include <vector>

namespace virlo::test {

// Records every start instead of starting anything; answers `succeed`.
class RecordingStarter : public ProcessStarter {
public:
    // One recorded call to StartDetached, holding its three arguments exactly as they were passed.
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingDirectory;
    };
    // Every call in the order it was made, duplicates included; tests read it to check what would
    // have been started.
    std::vector<Start> starts;
    bool succeed = true;

    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) override
    {
        starts.push_back({program, arguments, workingDirectory});
        // Nothing is started, so the answer comes only from succeed, which a test sets to false to
        // take the failure path.
        return succeed;
    }
};

} // namespace virlo::test
