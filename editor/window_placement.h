#pragma once
// Where the editor window opens, from the bounds kept in the settings file.
#include <QList>
#include <QRect>
#include <cstdint>

namespace pendra {

// The screens of the desktop by their available areas; the first is the primary screen.
struct DesktopScreens {
    QList<QRect> screens;
    QSize virtualSize;  // the area of all screens together
};

// The saved size held between `least` (the smallest window that still shows the menus)
// and the desktop; a window of which no piece of 50 × 50 pixels would lie on any screen
// is centred on the primary screen instead. Any values of a damaged file are taken.
QRect RestoredWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height, const QSize& least,
                           const DesktopScreens& desktop);

}  // namespace pendra
