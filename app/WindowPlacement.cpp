// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include "Profile.h"
#include "SettingKeys.h"

#include <algorithm>
#include <cstdint>

namespace virlo {

namespace {

// A width or height below the minimum fails, and so does any empty or inverted rectangle, because
// its width or height is 0 or negative.
bool Sensible(const QRect& rect)
{
    return rect.width() >= kMinimumWindowSize.width() && rect.height() >= kMinimumWindowSize.height();
}

// Screen coordinates and sizes far beyond any screen are cut to this, which keeps the arithmetic on
// them (moving by 30 pixels, right edges) inside an int.
constexpr std::int64_t kFar = 1 << 24;

int Coordinate(int value)
{
    // Clamping happens in 64 bits, so even INT_MIN or INT_MAX from the profile ends up within
    // ±2^24.
    return int(std::clamp<std::int64_t>(value, -kFar, kFar));
}

// LEFT..RIGHT as a width; an inverted pair gives 0.
int Extent(int from, int to)
{
    // The difference is taken in 64 bits, because `to - from` on two extreme ints would overflow.
    // LEFT 100 and RIGHT 1060 give 960.
    return int(std::clamp<std::int64_t>(std::int64_t(to) - from, 0, kFar));
}

std::int64_t OverlapArea(const QRect& a, const QRect& b)
{
    const QRect overlap = a.intersected(b);
    // Products are kept in 64 bits: two large screens can overlap by more than an int holds.
    return overlap.isEmpty() ? 0 : std::int64_t(overlap.width()) * overlap.height();
}

std::int64_t DistanceSquared(const QPoint& point, const QRect& area)
{
    // Each axis distance is 0 inside the area and otherwise the gap to the nearer edge.
    const std::int64_t dx = std::max({std::int64_t(area.left()) - point.x(), std::int64_t(0),
                                      std::int64_t(point.x()) - area.right()});
    const std::int64_t dy = std::max({std::int64_t(area.top()) - point.y(), std::int64_t(0),
                                      std::int64_t(point.y()) - area.bottom()});
    return dx * dx + dy * dy;
}

// The area the rectangle mostly lies on; when it lies on none, the one nearest to its centre.
QRect HomeArea(const QRect& rect, const std::vector<QRect>& areas)
{
    const auto most = std::max_element(areas.begin(), areas.end(), [&rect](const QRect& a, const QRect& b) {
        return OverlapArea(rect, a) < OverlapArea(rect, b);
    });
    if (OverlapArea(rect, *most) > 0)
        return *most;
    const QPoint centre(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
    return *std::min_element(areas.begin(), areas.end(), [&centre](const QRect& a, const QRect& b) {
        return DistanceSquared(centre, a) < DistanceSquared(centre, b);
    });
}

QSize Capped(QSize size, const QSize& limit)
{
    if (limit.isValid())
        size = size.boundedTo(limit);
    return size;
}

} // namespace

QRect FitToScreens(const QRect& rect, const ScreenLayout& screens, const QRect& firstRun)
{
    // A rectangle below the minimum is replaced whole, position included, by the first-run one.
    const QRect wanted = Sensible(rect) ? rect : firstRun;
    if (screens.available.empty())
        return QRect(wanted.topLeft(), Capped(wanted.size(), screens.largestSurface));
    const QRect area = HomeArea(wanted, screens.available);
    const QSize size = Capped(wanted.size().boundedTo(area.size()), screens.largestSurface);
    // The size is already no larger than the area, so the clamp's upper bound is never below its
    // lower bound. With an area of 0,0 1920×1080 and a wanted left of 1800 with width 800, x
    // becomes clamp(1800, 0, 1120) = 1120.
    const int x = std::clamp(wanted.left(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(wanted.top(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect InitialWindowRect(const Profile& profile, const ScreenLayout& screens, bool anotherInstance)
{
    // On a 1920×1080 desktop this is 0,0 960×540, and the RIGHT and BOTTOM defaults are 960 and
    // 540, exclusive edges.
    const QRect firstRun(0, 0, screens.desktop.width() / 2, screens.desktop.height() / 2);
    const int top = profile.ReadInt(Section::Location, "TOP", firstRun.top());
    const int left = profile.ReadInt(Section::Location, "LEFT", firstRun.left());
    const int right = profile.ReadInt(Section::Location, "RIGHT", firstRun.right() + 1);
    const int bottom = profile.ReadInt(Section::Location, "BOTTOM", firstRun.bottom() + 1);
    QRect rect(Coordinate(left), Coordinate(top), Extent(left, right), Extent(top, bottom));
    if (anotherInstance)
        rect.translate(30, 30);
    return FitToScreens(rect, screens, anotherInstance ? firstRun.translated(30, 30) : firstRun);
}

QPoint HelpWindowPlace(const QRect& owner, const QSize& size, const QRect& area, int keepClearAbove)
{
    // Each fallback only runs when the step before it did not fit. The final max keeps a help
    // window wider than the area at the area's left edge.
    int x = owner.left() + owner.width(); // right of the owner
    if (x + size.width() > area.left() + area.width())
        x = owner.left() - size.width(); // left of it
    if (x < area.left())
        x = area.left() + area.width() - size.width(); // over its right edge, at the screen's edge
    x = std::max(x, area.left());
    int y = std::max(owner.top(), keepClearAbove);
    // The bottom limit is applied first and the top limit last, so a window taller than the area
    // still starts no higher than the area top and `keepClearAbove`.
    y = std::max(std::min(y, area.top() + area.height() - size.height()), std::max(area.top(), keepClearAbove));
    return QPoint(x, y);
}

void StoreWindowRect(Profile& profile, const QRect& frame, bool normalState)
{
    if (!normalState || !Sensible(frame))
        return;
    profile.WriteInt(Section::Location, "LEFT", frame.left());
    profile.WriteInt(Section::Location, "TOP", frame.top());
    // Right and bottom are stored as exclusive edges (left + width), the same form
    // InitialWindowRect reads back.
    profile.WriteInt(Section::Location, "RIGHT", frame.left() + frame.width());
    profile.WriteInt(Section::Location, "BOTTOM", frame.top() + frame.height());
}

} // namespace virlo
