// Canvas images and pixels: unscaled, stretched, mirrored, AND/OR, transparent colour,
// single pixels and flood fill.
#include <gtest/gtest.h>

#include <QPicture>

#include "canvas_support.h"
#include "platform/canvas.h"

namespace pendra {
namespace {

using namespace test;

// Drops the alpha byte, so colours compare as plain 0xRRGGBB.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// 3 x 2 pixels of distinct colours.
QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    // Filled row by row: red, green, blue on top, then black, grey, white.
    const QRgb colours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0x808080, 0xFFFFFF};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i] | 0xFF000000u);
    return image;
}

TEST(CanvasImage, UnscaledStretchedAndMirrored)
{
    const QImage src = sample();
    QImage plain = drawn(20, 20, [&](Canvas& c) { c.drawImage(5, 6, src); });
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(at(plain, 5 + x, 6 + y), src.pixel(x, y) & 0xFFFFFF);
    // The white source pixel at the lower right cannot be told from the paper, so the second row
    // counts as two pixels of ink. The united box is still 3 x 2.
    EXPECT_EQ(inkBox(plain), QRect(5, 6, 3, 1) | QRect(5, 7, 2, 1));

    // Stretched by whole pixels: every pixel a copy of one source pixel, no blends.
    QImage big = drawn(20, 20, [&](Canvas& c) { c.stretchImage(2, 2, 14, 10, src); });
    // The 12 x 8 target makes every source pixel a 4 x 4 block, hence the division by 4. The
    // corners are exclusive, so column 14 and row 10 stay white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(at(big, 2 + x, 2 + y), src.pixel(x / 4, y / 4) & 0xFFFFFF) << x << "," << y;
    EXPECT_TRUE(isWhite(big, 14, 5));
    EXPECT_TRUE(isWhite(big, 5, 10));

    // Reversed corners mirror the picture.
    QImage mirrored = drawn(20, 20, [&](Canvas& c) { c.stretchImage(8, 0, 2, 4, src); });
    // The left corner (8) is greater than the right one (2), so the source runs backwards over
    // columns 2 to 7, two for each pixel: blue first, red last.
    EXPECT_EQ(at(mirrored, 2, 0), 0x0000FFu);
    EXPECT_EQ(at(mirrored, 7, 0), 0xFF0000u);
}

TEST(CanvasImage, AndOrRasterOperations)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, 0xFF0F0F0Fu);
    src.setPixel(1, 0, 0xFFF0F0F0u);
    for (CopyMode mode : {CopyMode::And, CopyMode::Or}) {
        QImage image = drawn(4, 1, [&](Canvas& c) {
            c.setBrush(rgb(0x3C, 0x3C, 0x3C));
            c.fillRect(0, 0, 4, 1);
            ASSERT_TRUE(c.hasRasterOps());
            c.drawImage(0, 0, src, mode);
        });
        if (mode == CopyMode::And) {
            // Bit by bit on the grey 0x3C: AND with 0x0F gives 0x0C and with 0xF0 gives 0x30; OR
            // gives 0x3F and 0xFC.
            EXPECT_EQ(at(image, 0, 0), 0x0C0C0Cu);
            EXPECT_EQ(at(image, 1, 0), 0x303030u);
        } else {
            EXPECT_EQ(at(image, 0, 0), 0x3F3F3Fu);
            EXPECT_EQ(at(image, 1, 0), 0xFCFCFCu);
        }
        // The operation must leave alpha opaque and change only the colour.
        EXPECT_EQ(image.pixel(0, 0) >> 24, 0xFFu);
    }
}

TEST(CanvasImage, AndOrMaskingWithoutRasterOperations)
{
    // A picture put through its mask: AND with the mask (white where transparent), then
    // OR with the picture, whose transparent pixels keep their own colour (white here).
    auto row = [](std::initializer_list<QRgb> colours) {
        QImage image(int(colours.size()), 1, QImage::Format_RGB32);
        int x = 0;
        for (QRgb c : colours)
            image.setPixel(x++, 0, c | 0xFF000000u);
        return image;
    };
    // The columns are a transparent pixel that is black in the picture, an opaque green one, and a
    // transparent one that is white in the picture.
    const QImage mask = row({0xFFFFFF, 0x000000, 0xFFFFFF}), picture = row({0x000000, 0x00FF00, 0xFFFFFF});
    // Records the drawing, then plays it over a blue that is neither black nor white, so a pixel
    // left alone can be told from one painted in either.
    auto replayed = [](const std::function<void(Canvas&)>& draw) {
        QPicture recording;
        {
            Canvas c(&recording, 96);
            EXPECT_FALSE(c.hasRasterOps());
            draw(c);
        }
        QImage image(3, 1, QImage::Format_RGB32);
        image.fill(0xFF3366AAu);
        QPainter p(&image);
        recording.play(&p);
        p.end();
        return image;
    };
    QImage masked = replayed([&](Canvas& c) {
        c.drawImage(0, 0, mask, CopyMode::And);
        c.drawImage(0, 0, picture, CopyMode::Or);
    });
    // In column 2 the picture is white, yet the background survives. The same OR on its own paints
    // that pixel white further down, so the result depends on the AND drawn just before it.
    EXPECT_EQ(at(masked, 0, 0), 0x3366AAu);
    EXPECT_EQ(at(masked, 1, 0), 0x00FF00u);
    EXPECT_EQ(at(masked, 2, 0), 0x3366AAu);

    // On their own, AND leaves out white and OR leaves out black.
    QImage alone = replayed([&](Canvas& c) { c.drawImage(0, 0, picture, CopyMode::Or); });
    EXPECT_EQ(at(alone, 0, 0), 0x3366AAu);
    EXPECT_EQ(at(alone, 2, 0), 0xFFFFFFu);
    alone = replayed([&](Canvas& c) { c.drawImage(0, 0, mask, CopyMode::And); });
    EXPECT_EQ(at(alone, 0, 0), 0x3366AAu);
    EXPECT_EQ(at(alone, 1, 0), 0x000000u);
}

TEST(CanvasImage, TransparentColourIsNotDrawn)
{
    QImage src = sample();
    QImage image = drawn(10, 10, [&](Canvas& c) {
        c.setBrush(clYellow);
        c.fillRect(0, 0, 10, 10);
        // Source pixels become 2 x 2 blocks, so the green one at (1, 0) would cover columns 2 and
        // 3 of rows 0 and 1. The colour is matched against the source, and its neighbours keep
        // sharp edges.
        c.drawTransparentImage(0, 0, 6, 4, src, rgb(0, 255, 0));
    });
    EXPECT_EQ(at(image, 0, 0), 0xFF0000u);
    EXPECT_EQ(at(image, 2, 1), 0xFFFF00u);  // green source pixel: the yellow stays
    EXPECT_EQ(at(image, 3, 1), 0xFFFF00u);
    EXPECT_EQ(at(image, 4, 0), 0x0000FFu);
}

TEST(CanvasImage, PixelsReadAndWritten)
{
    QImage image = drawn(10, 10, [](Canvas& c) {
        c.setPixel(3, 4, rgb(1, 253, 1));
        EXPECT_EQ(c.pixel(3, 4), rgb(1, 253, 1));
        EXPECT_EQ(c.pixel(0, 0), clWhite);
        // Column 10 is the first one outside, and reading there yields clNone instead of a colour.
        EXPECT_EQ(c.pixel(10, 0), clNone);
    });
    EXPECT_EQ(at(image, 3, 4), 0x01FD01u);
    EXPECT_EQ(countNonWhite(image), 1);

    QPicture picture;
    Canvas recording(&picture, 96);
    // A recording has no pixels to read back, even at a position inside the drawing.
    EXPECT_EQ(recording.pixel(0, 0), clNone);
}

TEST(CanvasImage, FloodFillBorderAndSurface)
{
    auto scene = [](Canvas& c) {
        // A clear brush leaves the inside of the rectangle white, so the fills have something to
        // spread over.
        c.setBrush(clWhite, BrushStyle::Clear);
        c.setPen(clBlack);
        c.rectangle(2, 2, 20, 20);
        c.setPen(clBlue);
        c.line(5, 10, 15, 10);  // inside: not a border for a black border fill
    };
    QImage border = drawn(30, 30, [&](Canvas& c) {
        scene(c);
        c.setBrush(clRed);
        // A border fill passes over any colour except the given one, so it takes in the blue line
        // and stops at the black outline.
        c.floodFill(10, 5, clBlack, FloodFillType::Border);
    });
    EXPECT_EQ(at(border, 10, 5), 0xFF0000u);
    EXPECT_EQ(at(border, 10, 10), 0xFF0000u);  // the blue line is filled over
    EXPECT_EQ(at(border, 18, 18), 0xFF0000u);
    EXPECT_EQ(at(border, 2, 2), 0x000000u);
    EXPECT_TRUE(isWhite(border, 25, 25));
    EXPECT_TRUE(isWhite(border, 1, 1));
    // The rectangle leaves out its right and bottom edge, so it covers 2 to 19 in both directions.
    // Outline and filled inside together make 18 x 18, which also shows that nothing leaked out.
    EXPECT_EQ(countNonWhite(border), 18 * 18);

    QImage surface = drawn(30, 30, [&](Canvas& c) {
        scene(c);
        c.setBrush(clRed);
        // A surface fill spreads only over the given colour. It goes round the ends of the blue
        // line, which stops short of the outline, and so reaches (10, 15) on the far side.
        c.floodFill(10, 5, clWhite, FloodFillType::Surface);
        c.floodFill(1, 1, clBlack, FloodFillType::Surface);  // not on that colour: nothing
        c.floodFill(2, 2, clBlack, FloodFillType::Border);   // on the border: nothing
    });
    EXPECT_EQ(at(surface, 10, 5), 0xFF0000u);
    EXPECT_EQ(at(surface, 10, 10), 0x0000FFu);  // the blue line stays
    EXPECT_EQ(at(surface, 10, 15), 0xFF0000u);
    EXPECT_TRUE(isWhite(surface, 1, 1));
    EXPECT_EQ(at(surface, 2, 2), 0x000000u);
}

}  // namespace
}  // namespace pendra
