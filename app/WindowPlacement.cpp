// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include "Profile.h"
#include "SettingKeys.h"

namespace virlo {

QRect InitialWindowRect(const Profile& profile, const QSize& desktop, bool anotherInstance)
{
    const int top = profile.ReadInt(Section::Location, "TOP", 0);
    const int left = profile.ReadInt(Section::Location, "LEFT", 0);
    const int right = profile.ReadInt(Section::Location, "RIGHT", desktop.width() / 2);
    const int bottom = profile.ReadInt(Section::Location, "BOTTOM", desktop.height() / 2);
    QRect rect(left, top, right - left, bottom - top);
    if (anotherInstance)
        rect.translate(30, 30);
    return rect;
}

void StoreWindowRect(Profile& profile, const QRect& rect, bool normalState)
{
    if (!normalState)
        return;
    profile.WriteInt(Section::Location, "LEFT", rect.left());
    profile.WriteInt(Section::Location, "TOP", rect.top());
    profile.WriteInt(Section::Location, "RIGHT", rect.left() + rect.width());
    profile.WriteInt(Section::Location, "BOTTOM", rect.top() + rect.height());
}

} // namespace virlo
