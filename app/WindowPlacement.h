// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace virlo {

class Profile;

// Where the main window opens and how its place is remembered (section LOCATION): LEFT and TOP
// default to 0, RIGHT and BOTTOM to half the desktop; a second instance opens 30 pixels right and
// down of the stored place.
QRect InitialWindowRect(const Profile& profile, const QSize& desktop, bool anotherInstance);
// Stores the rectangle of a window in its normal state; a maximised or minimised one stores nothing.
void StoreWindowRect(Profile& profile, const QRect& rect, bool normalState);

} // namespace virlo
