// Where the editor window opens from the bounds of the settings file.
#include "editor/window_placement.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pendra;

TEST(WindowPlacement, SizeHeldAndUnreachableWindowPutOnThePrimaryScreen)
{
    // A primary screen and a larger one to its right.
    const DesktopScreens desktop{{QRect(0, 0, 1280, 1000), QRect(1280, 0, 1920, 1080)}, QSize(3200, 1080)};
    const QSize least(330, 190);
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    constexpr int32_t small = std::numeric_limits<int32_t>::min();
    const struct {
        int32_t left, top, width, height;
        QRect expected;
    } cases[] = {
        {191, 138, 800, 550, QRect(191, 138, 800, 550)},
        {2000, 100, 800, 550, QRect(2000, 100, 800, 550)},  // on the second screen
        {-750, 100, 800, 550, QRect(-750, 100, 800, 550)},  // 50 pixels still on the screen
        {-760, 100, 800, 550, QRect(240, 225, 800, 550)},   // 40: centred on the primary screen
        {100, 950, 800, 550, QRect(100, 950, 800, 550)},
        {100, 960, 800, 550, QRect(240, 225, 800, 550)},
        {5000, 5000, 800, 550, QRect(240, 225, 800, 550)},
        {10, 10, 300, 100, QRect(10, 10, 330, 190)},  // the least size
        {10, 10, -5, 0, QRect(10, 10, 330, 190)},
        {big, small, big, big, QRect(0, 0, 3200, 1080)},  // larger than the primary screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoredWindowBounds(c.left, c.top, c.width, c.height, least, desktop), c.expected)
            << c.left << ", " << c.top << " " << c.width << " x " << c.height;
}
