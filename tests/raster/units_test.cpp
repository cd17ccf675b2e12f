/*
 * Checks that millimetres become whole pixels held within int32, while pixels become millimetres
 * with their fraction kept.
 */
#include "raster/raster.h"

#include <gtest/gtest.h>

using namespace pendra;

TEST(Units, MillimetresToPixelsRoundHalfToEven)
{
    struct Case {
        int ppi;
        float mm;
        int px;
    };
    // At 127 ppi a millimetre is exactly 5 pixels, so 0.5 mm and 1.5 mm are the ties 2.5 and 7.5,
    // which go to 2 and 8.
    const Case cases[] = {
        {96, 120, 454}, {96, 128, 484}, {96, 37, 140}, {96, 5, 19}, {127, 0.5f, 2}, {127, 1.5f, 8}, {96, 0, 0},
        // Sizes of damaged files beyond int32 are held at its ends.
        {96, 2147483647.0f, 2147483647}, {96, -2147483648.0f, -2147483647 - 1}, {2400, 1e9f, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MmToPixel(c.ppi, c.mm), c.px) << c.ppi << " ppi, " << c.mm << " mm";
}

TEST(Units, PixelsToMillimetresAreNotRounded)
{
    EXPECT_NEAR(static_cast<double>(PixelToMm(96, 96)), 25.4, 1e-12);
    EXPECT_NEAR(static_cast<double>(PixelToMm(19, 96)), 5.0270833333, 1e-9);
    // 18 pixels are 4.7625 mm, so a rounded result would give 5 here.
    EXPECT_EQ(static_cast<int>(PixelToMm(18, 96)), 4);
}
