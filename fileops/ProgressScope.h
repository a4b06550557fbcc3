// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OperationProgress.h"

namespace virlo {

// Begin in the constructor, End on every way out.
class ProgressScope {
public:
    ProgressScope(OperationProgress& progress, OperationProgress::Kind kind) : progress_(progress)
    {
        progress_.Begin(kind);
    }
    ~ProgressScope() { progress_.End(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    OperationProgress& progress_;
};

} // namespace virlo
