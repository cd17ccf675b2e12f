// The bitmap in memory: pixels in every format, resizing, conversion, images.
#include "picture_tools.h"
#include "platform/bitmap.h"
#include "platform/bitmap_memory.h"

#include <gtest/gtest.h>

using namespace pendra;

namespace {

// 15 and 16 both take two bytes a pixel and differ in how the bits are shared among the colours.
const int kFormats[] = {1, 4, 8, 15, 16, 24, 32};

// Colours every format holds exactly: the entries of its palette, or full-intensity mixes.
Color sampleColor(const Bitmap& b, int x, int y)
{
    // Neighbouring pixels get different entries: pixel (3, 2) gives 3 × 3 + 2 × 5 = 19, which is
    // entry 3 of 16 or entry 1 of 2.
    if (b.hasPalette())
        return b.palette()[static_cast<size_t>(x * 3 + y * 5) % b.palette().size()];
    // The three lowest bits switch red, green and blue. For pixel (3, 2), 19 has bits 0 and 1 set
    // and bit 2 clear, which gives yellow.
    const int i = x * 3 + y * 5;
    return rgb((i & 1) ? 255 : 0, (i & 2) ? 255 : 0, (i & 4) ? 255 : 0);
}

void fill(Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, sampleColor(b, x, y));
}

}  // namespace

TEST(Bitmap, EveryFormatKeepsItsPixelsAndRowLayout)
{
    for (int bits : kFormats) {
        SCOPED_TRACE(bits);
        // The odd width leaves room at the end of rows: 13 pixels need 2 bytes at 1 bit and 39 at
        // 24 bits, rounded up to 4 and 40.
        Bitmap b(13, 5, bits);
        EXPECT_EQ(b.bitsPerPixel(), bits);
        EXPECT_EQ(b.bytesPerLine() % 4, 0);
        EXPECT_GE(b.bytesPerLine() * 8, 13 * (bits == 15 ? 16 : bits));
        EXPECT_EQ(b.pixel(12, 4), clBlack);
        fill(b);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(b.pixel(x, y), sampleColor(b, x, y)) << x << "," << y;
        // Column 13 is the first outside the picture. At 1 bit its place still lies within the
        // padded row, so it has to be refused by the width and not by the row's bytes.
        EXPECT_EQ(b.pixel(13, 0), clNone);
        EXPECT_EQ(b.pixel(0, -1), clNone);
        b.setPixel(-1, 0, clWhite);  // ignored, no crash
        const QImage image = b.toImage();
        EXPECT_EQ(image.size(), QSize(13, 5));
        // The mask drops the alpha byte; only the colours are compared.
        EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFF, toQColor(sampleColor(b, 3, 2)).rgb() & 0xFFFFFF);
        EXPECT_EQ(Bitmap::fromImage(image, bits).toImage(), image);
    }
}

TEST(Bitmap, RawRowsAreTopDownInTheDocumentedLayout)
{
    Bitmap b24(2, 2, 24);
    b24.setPixel(1, 0, rgb(1, 2, 3));
    const uint8_t* row = b24.scanLine(0);
    // A pixel's bytes are stored blue, green, red, and the second pixel starts at byte 3.
    EXPECT_EQ((std::vector<int>{row[3], row[4], row[5]}), (std::vector<int>{3, 2, 1}));

    Bitmap b1(9, 1, 1);
    b1.setPixel(0, 0, clWhite);
    b1.setPixel(8, 0, clWhite);
    // The leftmost pixel is the highest bit of a byte, and pixel 8 opens the second byte.
    EXPECT_EQ(b1.scanLine(0)[0], 0x80);
    EXPECT_EQ(b1.scanLine(0)[1], 0x80);

    Bitmap b16(1, 1, 16);
    b16.setPixel(0, 0, clRed);
    // The low byte comes first. Red has the top five bits at 16 bits; at 15 bits the highest bit
    // is unused, so red sits one lower, 0x7C00.
    EXPECT_EQ(b16.scanLine(0)[0] | (b16.scanLine(0)[1] << 8), 0xF800);
    Bitmap b15(1, 1, 15);
    b15.setPixel(0, 0, clRed);
    EXPECT_EQ(b15.scanLine(0)[0] | (b15.scanLine(0)[1] << 8), 0x7C00);
}

TEST(Bitmap, ResizeKeepsTheTopLeftAndAddsBlack)
{
    for (int bits : kFormats) {
        SCOPED_TRACE(bits);
        Bitmap b(5, 4, bits);
        fill(b);
        Bitmap original = b;
        // Wider and lower at once. At 24 bits a row grows from 16 to 24 bytes, so each kept row
        // has to move to its new place.
        b.resize(7, 3);
        EXPECT_EQ(b.width(), 7);
        EXPECT_EQ(b.height(), 3);
        EXPECT_EQ(b.bitsPerPixel(), bits);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(b.pixel(x, y), original.pixel(x, y));
            EXPECT_EQ(b.pixel(5, y), clBlack);
            EXPECT_EQ(b.pixel(6, y), clBlack);
        }
    }
}

TEST(Bitmap, ConvertToKeepsColoursThatFit)
{
    Bitmap b(6, 3, 24);
    // Three colours fit the smallest palette tried. 15 and 16 bits are left out of the loop
    // because five bits cannot hold a value such as 10 exactly.
    const Color colours[] = {rgb(10, 20, 30), rgb(200, 180, 220), rgb(0, 255, 7)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            b.setPixel(x, y, colours[(x + y) % 3]);
    for (int bits : {4, 8, 24, 32}) {
        Bitmap c = b;
        c.convertTo(bits);
        EXPECT_EQ(c.bitsPerPixel(), bits);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(c.pixel(x, y), colours[(x + y) % 3]) << bits;
    }
    // Too many colours for one bit: each pixel takes the nearer of black and white.
    Bitmap c = b;
    c.convertTo(1);
    EXPECT_EQ(c.pixel(0, 0), clBlack);
    EXPECT_EQ(c.pixel(1, 0), clWhite);
    // Green is nearer to black: the squared distance is 255² + 7² = 65074 against 255² + 248² =
    // 126529 to white.
    EXPECT_EQ(c.pixel(2, 0), clBlack);

    Bitmap four(3, 1, 4);
    four.setPixel(1, 0, clRed);
    four.convertTo(24);
    EXPECT_EQ(four.bitsPerPixel(), 24);
    EXPECT_EQ(four.pixel(1, 0), clRed);
    EXPECT_EQ(four.pixel(0, 0), clBlack);
}

TEST(Bitmap, EqualityLooksAtPixelsPaletteAndTransparency)
{
    Bitmap a(3, 3, 8), b(3, 3, 8);
    EXPECT_EQ(a, b);
    // Three 8-bit pixels fill bytes 0 to 2; byte 3 only rounds the row up to four.
    b.scanLine(0)[3] = 0x55;  // row padding does not count
    EXPECT_EQ(a, b);
    b.setPixel(2, 2, clRed);
    EXPECT_NE(a, b);
    a.setPixel(2, 2, clRed);
    EXPECT_EQ(a, b);
    a.setTransparent(true);
    EXPECT_NE(a, b);
    // Transparency is made equal again, so that the palette entry changed next is the only
    // difference left.
    b.setTransparent(true);
    std::vector<Color> p = b.palette();
    p[200] = rgb(1, 1, 1);
    b.setPalette(p);
    EXPECT_NE(a, b);
    EXPECT_NE(Bitmap(3, 3, 24), Bitmap(3, 3, 32));
    EXPECT_NE(Bitmap(3, 3, 24), Bitmap(3, 4, 24));
}

// Qt gives a null image where it cannot have the memory for the pixels (here four
// exbibytes): that fails with a message naming the picture, never as an image to copy from.
TEST(BitmapMemory, PixelsThatCannotBeHeldFailWithAMessage)
{
    test::expectError([] { newImage(1 << 30, 1 << 30, QImage::Format_RGB32); },
                      QStringLiteral("1073741824 × 1073741824 ピクセルの画像を作れません"), "new image");
    // The wanted size is passed along because a null image no longer knows it, and the message has
    // to name it.
    test::expectError([] { requireImage(QImage(), QSize(3, 2)); }, QStringLiteral("3 × 2 ピクセルの画像を作れません"),
                      "conversion");
    EXPECT_TRUE(requireImage(QImage(), QSize(0, 5)).isNull());  // nothing was asked for
    EXPECT_EQ(newImage(3, 2, QImage::Format_RGB32).size(), QSize(3, 2));
}
