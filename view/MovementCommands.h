// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;

// The twelve commands of the "&Movement" menu. Each saves the camera to the history first (Back
// excepted), changes it in one step, draws at once and moves the scroll bars' thumbs to match.
class MovementCommands : public CommandTarget {
public:
    explicit MovementCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    // Back only while the history holds a position.
    bool IsCommandEnabled(int id) const override;
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

    // Home, which other commands end with too.
    void Home();

private:
    void Back();
    void TopOfDirectory();
    void BottomOfDirectory();
    void Step(int id);

    CVirloView& view_;
};

} // namespace virlo
