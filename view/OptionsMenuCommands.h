// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

namespace virlo {

class CVirloView;

// The Options menu commands: the scene's appearance (colours, sizes and spacing, lighting, floor,
// font, display speed, layout), the movement amounts, sound and music. Each opens its dialog and
// then brings the view up to date as far as the change needs: a new layout, new font lists, the
// far plane, a repaint, or (movement) the amounts the camera moves by.
class OptionsMenuCommands : public CommandTarget {
public:
    explicit OptionsMenuCommands(CVirloView& view) : view_(view) {}

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override { return HandlesCommand(id); }
    bool IsCommandChecked(int) const override { return false; }
    void OnCommand(int id) override;

private:
    // Opens `Dialog` on a `Form` of the view's settings and applies the form after Apply; whether
    // it was applied.
    template <class Form, class Dialog>
    bool Applied();
    // Lays the rows out again (the drawers go until the next travel) and repaints.
    void LayOutAndRepaint();
    // Invalidates the picture; the next paint draws it.
    void Repaint();

    void Colors();
    void SizingAndSpacing();
    void Lighting();
    void Floor();
    void Font();
    void DisplaySpeed();
    void Layout();
    void Movement();
    void Sound();
    void Music();

    CVirloView& view_;
};

} // namespace virlo
