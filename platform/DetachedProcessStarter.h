// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProcessStarter.h"

namespace virlo {

// The real starter, on QProcess::startDetached.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) override;
};

} // namespace virlo
