// The millimetre ruler, read from the control's pixels.
#include "controls/scaler.h"

#include <gtest/gtest.h>
#include <vector>

namespace pendra {
namespace {

QImage pixels(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool isBackground(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }

// A white ruler, fully painted once.
struct Ruler {
    explicit Ruler(int offSet = 0, int zeroPos = 0, int zoom = 100)
    {
        scaler.setColor(clWhite);
        scaler.setOffSet(offSet);
        scaler.setZeroPos(zeroPos);
        scaler.setZoomSize(zoom);
        pixels(scaler);
    }
    QImage image() { return pixels(scaler); }
    // Columns (rows for a vertical ruler) where a tick crosses the line one pixel inside
    // the base line.
    std::vector<int> ticks()
    {
        QImage img = image();
        std::vector<int> at;
        if (scaler.vertical()) {
            for (int y = 0; y < img.height(); ++y)
                if (!isBackground(img, img.width() - 2, y))
                    at.push_back(y);
        } else {
            for (int x = 0; x < img.width(); ++x)
                if (!isBackground(img, x, img.height() - 2))
                    at.push_back(x);
        }
        return at;
    }
    bool inkIn(QRect r)
    {
        QImage img = image();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (!isBackground(img, x, y))
                    return true;
        return false;
    }
    TScaler scaler;
};

TEST(Scaler, StartsWithItsDeclaredValues)
{
    TScaler s;
    EXPECT_EQ(s.size(), QSize(150, 20));
    EXPECT_EQ(s.property("LineColor").toInt(), clRed);
    EXPECT_EQ(s.property("NumberColor").toInt(), clBlack);
    EXPECT_EQ(s.property("NumberSize").toInt(), 8);
    EXPECT_EQ(s.property("OffSet").toInt(), 0);
    EXPECT_EQ(s.property("PPI").toInt(), 96);
    EXPECT_EQ(s.property("Position").toInt(), -10);
    EXPECT_EQ(s.previousPosition(), -10);
    EXPECT_EQ(s.property("Vertical").toBool(), false);
    EXPECT_EQ(s.property("ZeroPos").toInt(), 0);
    EXPECT_EQ(s.property("ZoomSize").toInt(), 100);
    EXPECT_EQ(s.property("Color").toInt(), clWindow);
}

TEST(Scaler, StoresValuesWithinTheirLimits)
{
    struct Case {
        const char* property;
        int written;
        int stored;
    } cases[] = {
        {"NumberSize", 3, 5}, {"NumberSize", 12, 12}, {"ZoomSize", 0, 1}, {"ZoomSize", -50, 1},
        {"ZoomSize", 150, 150}, {"OffSet", -4, 0}, {"OffSet", 7, 7}, {"ZeroPos", -13, -13}, {"PPI", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TScaler s;
        s.setProperty(c.property, c.written);
        EXPECT_EQ(s.property(c.property).toInt(), c.stored);
    }
}

TEST(Scaler, TicksAndNumbersAtZoom100WithOffset20)
{
    Ruler r(20);
    std::vector<int> ticks = r.ticks();
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 6), (std::vector<int>{20, 28, 36, 43, 51, 58}));
    QImage img = r.image();
    // Long ticks reach the top, short ones start below the numbers.
    EXPECT_FALSE(isBackground(img, 20, 0));
    EXPECT_FALSE(isBackground(img, 58, 0));
    EXPECT_TRUE(isBackground(img, 28, 0));
    EXPECT_FALSE(isBackground(img, 28, 17));
    // "0" right of its tick, "1" right of the 10 mm tick, nothing left of the scale.
    EXPECT_TRUE(r.inkIn(QRect(21, 0, 6, 12)));
    EXPECT_TRUE(r.inkIn(QRect(59, 0, 6, 12)));
    EXPECT_FALSE(r.inkIn(QRect(0, 0, 20, 20)));
    EXPECT_FALSE(r.inkIn(QRect(29, 0, 6, 5)));  // no number beside a short tick
}

TEST(Scaler, ScrolledScaleStartsAtItsZeroPos)
{
    Ruler r(0, -13);
    std::vector<int> ticks = r.ticks();
    ASSERT_GE(ticks.size(), 4u);
    // 14, 16 and 18 mm short; 20 mm long with "2".
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 4), (std::vector<int>{4, 12, 19, 27}));
    QImage img = r.image();
    EXPECT_TRUE(isBackground(img, 4, 0));
    EXPECT_FALSE(isBackground(img, 27, 0));
    EXPECT_TRUE(r.inkIn(QRect(28, 0, 6, 12)));
    EXPECT_FALSE(r.inkIn(QRect(0, 0, 4, 12)));
}

TEST(Scaler, NegativeMillimetresFollowSignedDivision)
{
    // ZeroPos 13 starts the scale at -13 mm: -12, -10 (long, "-1"), -8, ... and 0 (long).
    Ruler r(0, 13);
    std::vector<int> ticks = r.ticks();
    ASSERT_GE(ticks.size(), 8u);
    // -13 mm is odd, so the first tick is -12 mm at label pixel 4 (trunc(4 / 96 × 25.4) = 1).
    EXPECT_EQ(ticks[0], 4);
    QImage img = r.image();
    EXPECT_TRUE(isBackground(img, ticks[0], 0));
    EXPECT_FALSE(isBackground(img, ticks[1], 0));  // -10 mm carries the number -1
    EXPECT_TRUE(r.inkIn(QRect(ticks[1] + 1, 0, 8, 12)));
}

TEST(Scaler, ZoomSpreadsTheTicksAndTheScaleStillEndsAtTheEdge)
{
    Ruler at100(0, 0, 100);
    Ruler at200(0, 0, 200);
    std::vector<int> expected;
    for (int p : at100.ticks())
        if (2 * p < at200.scaler.width())
            expected.push_back(2 * p);
    EXPECT_EQ(at200.ticks(), expected);
    EXPECT_GT(expected.back(), at200.scaler.width() - 20);
}

TEST(Scaler, VerticalRulerRunsDownward)
{
    Ruler r;
    r.scaler.resize(20, 150);
    r.scaler.setVertical(true);
    pixels(r.scaler);
    std::vector<int> ticks = r.ticks();
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 6), (std::vector<int>{0, 8, 16, 23, 31, 38}));
    QImage img = r.image();
    EXPECT_FALSE(isBackground(img, 0, 38));  // long tick across
    EXPECT_TRUE(isBackground(img, 0, 16));   // short tick starts right of the numbers
}

TEST(Scaler, MarkerIsDrawnByNotXorAndForgottenByARepaint)
{
    Ruler r(20);
    const QImage scale = r.image();

    r.scaler.setPosition(75);
    QImage marked = r.image();
    EXPECT_EQ(marked.pixel(75, 5), qRgb(255, 0, 0));  // red on white
    EXPECT_EQ(marked.pixel(80, 5), scale.pixel(80, 5));

    r.scaler.setPosition(75);  // the same position draws nothing
    EXPECT_EQ(r.image(), marked);

    r.scaler.setPosition(90);
    EXPECT_EQ(r.scaler.previousPosition(), 75);
    QImage moved = r.image();
    EXPECT_EQ(moved.pixel(75, 5), scale.pixel(75, 5));
    EXPECT_EQ(moved.pixel(90, 5), qRgb(255, 0, 0));

    r.scaler.setPosition(-10);
    EXPECT_EQ(r.image(), scale);

    r.scaler.setPosition(60);
    r.scaler.Invalidate();
    EXPECT_EQ(r.image(), scale);
    EXPECT_EQ(r.scaler.position(), -10);
    EXPECT_EQ(r.scaler.previousPosition(), -10);
    r.scaler.setPosition(60);
    EXPECT_NE(r.image(), scale);
}

TEST(Scaler, RedrawnScaleAndNewLineColourLeaveNoStrayMarker)
{
    Ruler r(20);
    r.scaler.setPosition(75);
    r.scaler.setLineColor(clBlue);
    EXPECT_EQ(r.image().pixel(75, 5), qRgb(0, 0, 255));
    r.scaler.setZeroPos(-13);  // as the owner does while the canvas scrolls
    EXPECT_EQ(r.image().pixel(75, 5), qRgb(0, 0, 255));
    r.scaler.setPosition(-10);

    Ruler fresh(20, -13);
    EXPECT_EQ(r.image(), fresh.image());
}

}  // namespace
}  // namespace pendra
