/*
 * These tests check the bitmap that PrepareShapeImage paints into a shape item from its size, draw
 * type, colours and Scan flag. The helper shape fills an item and prepares it once; the tests then
 * read pixels, size and the transparency mark, and one prepares the same item a second time after
 * a change.
 */
#include "document/shape_image.h"

#include <gtest/gtest.h>

using namespace pendra;

namespace {

TShapeItem shape(int w, int h, TDrawType type, bool scan, Color c1 = clRed, Color c2 = clBlue)
{
    TShapeItem s;
    s.Width = w;
    s.Height = h;
    s.DrawType = type;
    s.Scan = scan;
    s.S_Color = c1;
    s.E_Color = c2;
    PrepareShapeImage(s);
    return s;
}

}  // namespace

TEST(PrepareShapeImage, TranslucentFloodIsACheckerboard)
{
    const TShapeItem s = shape(4, 2, dtFlood, true);
    ASSERT_EQ(s.Image.width(), 4);
    ASSERT_EQ(s.Image.height(), 2);
    EXPECT_EQ(s.Image.bitsPerPixel(), 24);
    // Odd x + y takes the key colour and even x + y the shape's own: (0,0) is red, (1,0) is the
    // key.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.Image.pixel(x, y), (x + y) % 2 ? kTranslucentKey : clRed) << x << "," << y;
    EXPECT_TRUE(s.Image.transparent());
    EXPECT_EQ(s.Image.transparentColor(), kTranslucentKey);
}

TEST(PrepareShapeImage, ClearingScanRepaintsEveryPixel)
{
    TShapeItem s = shape(6, 5, dtFlood, true);
    s.Scan = false;
    // The bitmap still holds key pixels from the first pass, so a repaint that skipped the odd
    // positions would leave holes.
    PrepareShapeImage(s);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(s.Image.pixel(x, y), clRed);
    EXPECT_TRUE(s.Image.transparent());  // the mark stays
}

TEST(PrepareShapeImage, GradientsAndOutlines)
{
    const TShapeItem bands = shape(3, 10, dtHorz, false, clBlack, rgb(0, 100, 0));
    // The last line does not reach the end colour: 100 * 8 / 10 = 80.
    EXPECT_EQ(bands.Image.pixel(1, 0), clBlack);
    EXPECT_EQ(bands.Image.pixel(1, 9), rgb(0, 80, 0));  // line 9 has t = 8/10
    // A fill that produces the key colour itself becomes transparent there too.
    const TShapeItem key = shape(3, 3, dtFlood, true, kTranslucentKey);
    EXPECT_EQ(key.Image.pixel(0, 0), kTranslucentKey);
    const TShapeItem outline = shape(7, 3, dtLine, false);
    EXPECT_EQ(outline.Image.width(), 7);
    EXPECT_EQ(outline.Image.height(), 3);
    const TShapeItem empty = shape(0, 9, dtFlood, true);
    EXPECT_TRUE(empty.Image.isEmpty());
    const TShapeItem negative = shape(-5, 9, dtFlood, false);
    EXPECT_TRUE(negative.Image.isEmpty());
    // One side without area makes the picture empty at once, however long the other.
    const TShapeItem thin = shape(0, 2000000000, dtFlood, true);
    EXPECT_EQ(thin.Image.width(), 0);
    EXPECT_EQ(thin.Image.height(), 0);
}
