// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace virlo {

class Profile;

// The screens the main window can open on.
struct ScreenLayout {
    QSize desktop;                // the primary screen's size: the first-run size is half of it
    std::vector<QRect> available; // each screen's area free of panels, the primary screen first
    QSize largestSurface;         // the largest GL surface the GL implementation draws
};

// A smaller stored window (empty or inverted ones included) is not taken: it opens at the first-run
// placement instead.
inline constexpr QSize kMinimumWindowSize {160, 120};

// Where the main window's frame opens. Section LOCATION holds the frame's screen rectangle; LEFT and
// TOP default to 0, RIGHT and BOTTOM to half the desktop (the first-run placement). Another instance
// opens 30 pixels right and down of it. The rectangle is then fitted to the available area of the
// screen it mostly lies on (the nearest one when it lies on none): kept as it is when it fits, moved
// fully onto the area, and its size capped to the area and to the largest GL surface.
QRect InitialWindowRect(const Profile& profile, const ScreenLayout& screens, bool anotherInstance);
// `rect` fitted to `screens` as above; a rectangle below kMinimumWindowSize becomes `firstRun`
// fitted the same way. Without screens the rectangle only gets its size capped.
QRect FitToScreens(const QRect& rect, const ScreenLayout& screens, const QRect& firstRun);
// Where a help window of `size` opens beside its `owner` (both frames) within `area`: right of the
// owner where that fits, else left of it, else over the owner's right edge; its top at the
// owner's top but never above `keepClearAbove` (the main window's menu bar stays uncovered).
QPoint HelpWindowPlace(const QRect& owner, const QSize& size, const QRect& area, int keepClearAbove);
// Stores the frame rectangle of a window in its normal state; a maximised or minimised window, and
// a rectangle below kMinimumWindowSize, store nothing.
void StoreWindowRect(Profile& profile, const QRect& frame, bool normalState);

} // namespace virlo
