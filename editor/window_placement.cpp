#include "editor/window_placement.h"

#include <algorithm>

namespace pendra {

namespace {

// A window needs this much of itself on a screen to be found and dragged back.
constexpr int kReachable = 50;
// Far beyond any desktop, and small enough that no corner of the window overflows.
constexpr int32_t kFarAway = 1 << 24;

bool reachable(const QRect& window, const QList<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect on = window & screen;
        return on.width() >= kReachable && on.height() >= kReachable;
    });
}

}  // namespace

QRect RestoredWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height, const QSize& least,
                           const DesktopScreens& desktop)
{
    // A damaged file must not ask for a window larger than the desktop, whose image could
    // not be held in memory.
    const QSize size(std::clamp(width, least.width(), std::max(least.width(), desktop.virtualSize.width())),
                     std::clamp(height, least.height(), std::max(least.height(), desktop.virtualSize.height())));
    QRect bounds(QPoint(std::clamp(left, -kFarAway, kFarAway), std::clamp(top, -kFarAway, kFarAway)), size);
    if (desktop.screens.isEmpty() || reachable(bounds, desktop.screens))
        return bounds;
    const QRect primary = desktop.screens.first();
    bounds.moveCenter(primary.center());
    bounds.moveTopLeft(QPoint(std::max(bounds.left(), primary.left()), std::max(bounds.top(), primary.top())));
    return bounds;
}

}  // namespace pendra
