// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OperationProgress.h"

namespace virlo {

// For callers that show nothing (benchmarks, tests that do not look at progress).
class NoProgress : public OperationProgress {
public:
    void Begin(Kind) override {}
    bool Counting(uint64_t, uint64_t) override { return true; }
    void SetTotal(uint64_t, uint64_t) override {}
    void StartFile(const std::string&) override {}
    void AddBytes(uint64_t) override {}
    void FinishFile() override {}
    void End() override {}
    bool TakeCancel() override { return false; }
};

} // namespace virlo
