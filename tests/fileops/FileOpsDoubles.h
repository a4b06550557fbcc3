// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeletionPrompt.h"
#include "OperationProgress.h"
#include "ReplacePrompt.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo::test {

// Answers the Confirm Replacement dialog from a script and records every path it was shown.
class ScriptedReplacePrompt : public ReplacePrompt {
public:
    std::deque<ReplaceAnswer> script;
    ReplaceAnswer fallback = ReplaceAnswer::Skip;
    std::vector<std::string> asked;

    ReplaceAnswer AskReplace(const std::string& targetPath) override
    {
        asked.push_back(targetPath);
        if (script.empty())
            return fallback;
        const ReplaceAnswer a = script.front();
        script.pop_front();
        return a;
    }
};

// Answers the Confirm Deletion dialog from a script and records every message it was shown.
class ScriptedDeletionPrompt : public DeletionPrompt {
public:
    std::deque<DeletionAnswer> script;
    DeletionAnswer fallback = DeletionAnswer::Proceed;
    std::vector<std::string> asked;
    std::function<void()> onAsk; // runs while the question is open (another program changing files)

    DeletionAnswer ConfirmDeletion(const std::string& message) override
    {
        asked.push_back(message);
        if (onAsk)
            onAsk();
        if (script.empty())
            return fallback;
        const DeletionAnswer a = script.front();
        script.pop_front();
        return a;
    }
};

// Records the files an operation reports and lets a test act at a given moment: press Cancel when
// the n-th file starts or after so many bytes, or run any step when a file starts or a chunk is
// written (remove or replace a source, exchange a directory for a link, kill the process).
class RecordingProgress : public OperationProgress {
public:
    std::vector<std::string> started;
    uint64_t bytes = 0;
    int finished = 0;
    int begun = 0, ended = 0;
    // The totals of the count before the work (none until SetTotal), and Cancel during the count.
    std::optional<std::pair<uint64_t, uint64_t>> total;
    bool cancelWhileCounting = false;
    int cancelAtFile = -1;         // 0-based index of the StartFile call that presses Cancel
    uint64_t cancelAfterBytes = 0; // 0: never
    std::function<void(const std::string&)> onStart;
    std::function<void(uint64_t total)> onBytes; // after each chunk, with the bytes so far

    void Begin(Kind) override { ++begun; }
    bool Counting(uint64_t, uint64_t) override
    {
        if (cancelWhileCounting)
            cancel_ = true;
        return !cancel_;
    }
    void SetTotal(uint64_t files, uint64_t n) override { total = {files, n}; }
    void StartFile(const std::string& path) override
    {
        if (static_cast<int>(started.size()) == cancelAtFile)
            cancel_ = true;
        started.push_back(path);
        if (onStart)
            onStart(path);
    }
    void AddBytes(uint64_t n) override
    {
        const bool crossed = cancelAfterBytes && bytes < cancelAfterBytes && bytes + n >= cancelAfterBytes;
        bytes += n;
        if (crossed)
            cancel_ = true;
        if (onBytes)
            onBytes(bytes);
    }
    void FinishFile() override { ++finished; }
    void End() override { ++ended; }
    bool TakeCancel() override
    {
        const bool c = cancel_;
        cancel_ = false;
        return c;
    }

private:
    bool cancel_ = false;
};

} // namespace virlo::test
