// Printer values: offsets in millimetres at the printer's own resolution, and the paper
// sizes.
#include "printing/paper.h"
#include "printing/printer.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// Checks the conversion of printer offsets to whole millimetres, then the portrait sizes of the
// standard papers and the limits on sheet dimensions.
TEST(Printer, OffsetsBecomeWholeMillimetresAtThePrinterResolution)
{
    struct Case {
        int32_t offset, resolution, mm;
    };
    // The fraction is dropped, not rounded: 236 at 600 is 9.99 mm and gives 9, and -100 gives -4,
    // towards zero. A resolution of 0 gives 0, and a result beyond int32_t stops at INT32_MAX.
    for (const Case& c : {Case{100, 254, 10}, {120, 254, 12}, {100, 600, 4}, {120, 600, 5}, {0, 600, 0},
                          {236, 600, 9}, {-100, 600, -4}, {100, 0, 0}, {2'000'000'000, 1, INT32_MAX}})
        EXPECT_EQ(OffsetMm(c.offset, c.resolution), c.mm) << c.offset << " at " << c.resolution;
}

TEST(Paper, StandardSizesAndSheetsThatCanBeShown)
{
    EXPECT_EQ(PaperSize(pkA3), (SheetSize{297, 420}));
    EXPECT_EQ(PaperSize(pkA4), (SheetSize{210, 297}));
    EXPECT_EQ(PaperSize(pkB4), (SheetSize{257, 364}));
    EXPECT_EQ(PaperSize(pkB5), (SheetSize{182, 257}));
    EXPECT_EQ(PaperSize(pkPostcard), (SheetSize{100, 148}));
    EXPECT_TRUE(SheetFits({420, 297}, 96));
    EXPECT_TRUE(SheetFits({1, 1}, 96));
    // One side of zero or less is enough to refuse a sheet, however ordinary the other.
    for (const SheetSize s : {SheetSize{0, 297}, {210, -1}, {32767, 32767}, {2'000'000'000, 2'000'000'000}})
        EXPECT_FALSE(SheetFits(s, 96)) << s.WidthMm << " × " << s.HeightMm;
}

}  // namespace
}  // namespace pendra
