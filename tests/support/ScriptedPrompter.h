// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace virlo::test {

// A prompter that answers from a script and records every message shown, for asserting on the
// exact texts, captions, buttons and icons. With the script empty it answers `fallback`.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        std::string text, caption;
        Buttons buttons;
        Icon icon;
    };

    std::deque<Answer> script;
    Answer fallback = Answer::Ok;
    std::vector<Shown> shown;

    // The texts shown so far, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Shown& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    Answer Message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override
    {
        shown.push_back({text, caption, buttons, icon});
        if (script.empty())
            return fallback;
        const Answer a = script.front();
        script.pop_front();
        return a;
    }
};

} // namespace virlo::test
