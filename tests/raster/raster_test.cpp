#include "raster/raster.h"

#include "platform/sample_bitmap.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

using namespace pendra;

namespace {

// Paints a gradient on a white image one pixel larger than the area on both axes.
QImage fill(int w, int h, int rings, Color c1, Color c2, TDrawType kind)
{
    QImage image(w + 3, h + 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96);
        GradientFill(canvas, w, h, rings, c1, c2, kind);
        EXPECT_EQ(canvas.penMode(), PenMode::Copy);
        EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
        EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid);
    }
    return image;
}

Color at(const QImage& image, int x, int y) { return fromQColor(image.pixelColor(x, y)); }

// The part `part` of an area w × h drawn at `scale` as the elliptical fill is defined: the
// area in the start colour, then every ring one by one, each in the colour of the step
// before it.
QImage everyRingDrawn(int w, int h, int n, Color c1, Color c2, double scale, const QRect& part)
{
    QImage image(part.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image, 96);
    canvas.painter().translate(-part.topLeft());
    canvas.painter().scale(scale, scale);
    canvas.setPenColor(c1);
    canvas.setBrush(c1, BrushStyle::Solid);
    canvas.fillRect(0, 0, w, h);
    for (int i = 0; i <= n; ++i) {
        canvas.ellipse(i, i, w - i, h - i);
        canvas.setBrushColor(InterpolateColor(c1, c2, double(i) / n));
        canvas.setPenColor(canvas.brushColor());
    }
    return image;
}

}  // namespace

TEST(GradientFill, InterpolationTruncatesPerChannel)
{
    EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0.5), rgb(127, 127, 127));
    EXPECT_EQ(InterpolateColor(rgb(200, 10, 0), rgb(0, 20, 255), 0.5), rgb(100, 15, 127));
    EXPECT_EQ(InterpolateColor(rgb(255, 0, 0), rgb(0, 0, 0), 1.0 / 3), rgb(170, 0, 0));
}

TEST(GradientFill, FloodPaintsOnePixelBeyondTheArea)
{
    const QImage image = fill(10, 10, 0, clRed, clBlue, dtFlood);
    EXPECT_EQ(at(image, 10, 10), clRed);
    EXPECT_EQ(at(image, 0, 10), clRed);
    EXPECT_EQ(at(image, 11, 10), clWhite);
    EXPECT_EQ(at(image, 10, 11), clWhite);
}

TEST(GradientFill, HorizontalBandsNeverDrawTheEndColour)
{
    const QImage image = fill(4, 2, 0, clBlack, clWhite, dtHorz);
    EXPECT_EQ(at(image, 0, 0), clBlack);
    EXPECT_EQ(at(image, 3, 1), clBlack);
    EXPECT_EQ(at(image, 0, 2), rgb(127, 127, 127));
    EXPECT_EQ(at(image, 4, 2), clWhite);  // lines exclude their end point
    EXPECT_EQ(at(image, 0, 3), clWhite);

    const QImage vertical = fill(2, 4, 0, clBlack, clWhite, dtVert);
    EXPECT_EQ(at(vertical, 1, 0), clBlack);
    EXPECT_EQ(at(vertical, 2, 3), rgb(127, 127, 127));
    EXPECT_EQ(at(vertical, 3, 0), clWhite);
}

TEST(GradientFill, EllipticalRingsAndTheirCount)
{
    // 100 × 60 without a ring count: 30 ellipses, the last (i = 29) in the colour of t = 28/29.
    const Color end = rgb(0, 0, 232);
    const QImage image = fill(100, 60, 0, clBlack, end, dtEllipse);
    EXPECT_EQ(at(image, 50, 30), InterpolateColor(clBlack, end, 28.0 / 29));
    EXPECT_EQ(at(image, 0, 0), clBlack);  // the corner keeps the first fill
    // With 5 rings the centre keeps the colour of the last ring drawn (t = 4/5).
    const QImage few = fill(100, 60, 5, clBlack, rgb(0, 0, 250), dtEllipse);
    EXPECT_EQ(at(few, 50, 30), InterpolateColor(clBlack, rgb(0, 0, 250), 4.0 / 5));
    // A side of 2 asks for no step: nothing divides by zero, the start colour stays.
    const QImage thin = fill(2, 9, 0, clLime, clBlue, dtEllipse);
    EXPECT_EQ(at(thin, 0, 4), clLime);
}

TEST(GradientFill, RectangularRingsIgnoreTheRingCount)
{
    const QImage plain = fill(40, 20, 0, clRed, clBlue, dtRect);
    EXPECT_EQ(fill(40, 20, 3, clRed, clBlue, dtRect), plain);
    EXPECT_EQ(at(plain, 0, 0), clRed);
    EXPECT_EQ(at(plain, 20, 10), InterpolateColor(clRed, clBlue, 8.0 / 9));
    EXPECT_EQ(at(plain, 40, 20), clWhite);
}

TEST(GradientFill, NothingForAnEmptyAreaOrAnOutlineKind)
{
    const QImage white = fill(0, 0, 0, clRed, clBlue, TDrawType(9));
    for (const QImage& image : {fill(0, 5, 0, clRed, clBlue, dtFlood), fill(5, -1, 0, clRed, clBlue, dtHorz),
                                fill(5, 5, 0, clRed, clBlue, dtLine), fill(5, 5, 0, clRed, clBlue, TDrawType(6))})
        EXPECT_EQ(at(image, 0, 0), clWhite);
}

TEST(TransformBitmap, RotationsAndMirror)
{
    using T = BitmapTransform;
    const Bitmap source = test::sampleBitmap(3, 2);
    auto transformed = [&](std::initializer_list<T> transforms) {
        Bitmap b = source;
        for (T t : transforms)
            TransformBitmap(b, t);
        return b;
    };
    const Bitmap cw = transformed({T::RotateClockwise});
    ASSERT_EQ(cw.width(), 2);
    ASSERT_EQ(cw.height(), 3);
    EXPECT_EQ(cw.pixel(1, 0), source.pixel(0, 0));  // the top row becomes the right column
    EXPECT_EQ(cw.pixel(0, 2), source.pixel(2, 1));
    const Bitmap ccw = transformed({T::RotateCounterClockwise});
    EXPECT_EQ(ccw.pixel(0, 2), source.pixel(0, 0));
    EXPECT_EQ(ccw.pixel(1, 0), source.pixel(2, 1));
    const Bitmap half = transformed({T::Rotate180});
    EXPECT_EQ(half.pixel(2, 1), source.pixel(0, 0));
    const Bitmap mirror = transformed({T::MirrorLeftRight});
    EXPECT_EQ(mirror.pixel(2, 0), source.pixel(0, 0));
    EXPECT_EQ(mirror.pixel(0, 1), source.pixel(2, 1));
    const T cw1 = T::RotateClockwise;
    for (auto transforms : {std::initializer_list<T>{T::MirrorLeftRight, T::MirrorLeftRight}, {T::Rotate180, T::Rotate180},
                            {cw1, T::RotateCounterClockwise}, {cw1, cw1, cw1, cw1}, {T(4)}, {T(255)}}) {
        const Bitmap back = transformed(transforms);
        ASSERT_EQ(back.width(), 3);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(back.pixel(x, y), source.pixel(x, y));
    }
}

TEST(TransformBitmap, PixelFormats)
{
    for (int bpp : {8, 16, 24, 32}) {
        Bitmap b = test::sampleBitmap(5, 3, bpp);
        const Bitmap source = b;
        TransformBitmap(b, BitmapTransform::RotateClockwise);
        EXPECT_EQ(b.bitsPerPixel(), bpp);
        EXPECT_EQ(b.palette(), source.palette());
        EXPECT_EQ(b.pixel(2, 0), source.pixel(0, 0)) << bpp;
        EXPECT_EQ(b.pixel(0, 4), source.pixel(4, 2)) << bpp;
    }
    for (int bpp : {1, 4}) {
        Bitmap b = test::sampleBitmap(5, 3, bpp);
        const Bitmap source = b;
        TransformBitmap(b, BitmapTransform::MirrorLeftRight);
        EXPECT_EQ(b.bitsPerPixel(), 24);
        EXPECT_EQ(b.pixel(4, 1), source.pixel(0, 1)) << bpp;
    }
    Bitmap empty(0, 4, 4);
    TransformBitmap(empty, BitmapTransform::RotateClockwise);
    EXPECT_EQ(empty.bitsPerPixel(), 4);
    EXPECT_EQ(empty.height(), 4);
}

namespace {

// Every pixel of a w × h bitmap of `bpp` bits in its place after each code, the format,
// masks and transparency kept, and the row padding a file receives set to zero, not left
// from the allocation or the source.
void expectEveryPixelInPlace(int w, int h, int bpp)
{
    Bitmap source(w, h, bpp);
    const int unit = bpp == 8 ? 1 : bpp <= 16 ? 2 : bpp == 24 ? 3 : 4;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = source.scanLine(y);
        for (int x = 0; x < w * unit; ++x)
            row[x] = static_cast<uint8_t>(x * 7 + y * 13 + x / unit * y);
        std::memset(row + w * unit, 0xA5, source.bytesPerLine() - w * unit);
    }
    source.setTransparent(true);
    source.setTransparentColor(rgb(1, 2, 3));
    for (uint8_t code = 0; code < 4; ++code) {
        Bitmap b = source;
        TransformBitmap(b, BitmapTransform(code));
        const bool turn = code == 0 || code == 2;
        ASSERT_EQ(b.width(), turn ? h : w);
        ASSERT_EQ(b.height(), turn ? w : h);
        EXPECT_EQ(b.bitsPerPixel(), bpp);
        EXPECT_EQ(b.colorMasks(), source.colorMasks());
        EXPECT_TRUE(b.transparent());
        EXPECT_EQ(b.transparentColor(), rgb(1, 2, 3));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int tx = code == 0 ? h - 1 - y : code == 2 ? y : w - 1 - x;
                const int ty = code == 0 ? x : code == 2 ? w - 1 - x : code == 1 ? h - 1 - y : y;
                wrong += std::memcmp(std::as_const(b).scanLine(ty) + tx * unit,
                                     std::as_const(source).scanLine(y) + x * unit, unit) != 0;
            }
        EXPECT_EQ(wrong, 0) << w << " x " << h << ", " << bpp << " bits, code " << int(code);
        const int used = b.width() * unit;
        for (int y = 0; y < b.height(); ++y)
            for (int i = used; i < b.bytesPerLine(); ++i)
                wrong += std::as_const(b).scanLine(y)[i] != 0;
        EXPECT_EQ(wrong, 0) << "padding, " << w << " x " << h << ", " << bpp << " bits, code " << int(code);
    }
}

}  // namespace

TEST(TransformBitmap, EveryPixelOfEveryFormatReachesItsPlace)
{
    // Larger than a block of the turning copy on both axes, with partial blocks and row
    // padding; rows without padding, whose last pixel ends the pixel memory; whole blocks.
    for (const auto& [w, h] : {std::pair{131, 70}, {4, 3}, {1, 1}, {4, 64}, {256, 5}})
        for (int bpp : {8, 15, 16, 24, 32})
            expectEveryPixelInPlace(w, h, bpp);
}

TEST(TransformBitmap, LargeBitmapsAreTransformedInParts)
{
    // Bitmaps of several megabytes, whose bands and rows are shared out among threads, with
    // a last band and a last block that are not whole.
    for (int bpp : {24, 32})
        expectEveryPixelInPlace(1201, 1199, bpp);
}

// A ring count beyond the area (a CD label whose hole is larger than its disc): the rings
// past the larger side are left out but for the last, with the pixels of every ring drawn
// one by one (also beyond the area); with a count near INT_MAX the last ring, which covers
// the area, is all that shows.
TEST(GradientFill, RingsBeyondTheAreaPaintAsEveryRingWould)
{
    const int w = 9, h = 5;
    const Color end = rgb(0, 0, 240);
    for (int n : {8, 9, 10, 11, 12, 20, 40, 3000})
        EXPECT_EQ(fill(w, h, n, clBlack, end, dtEllipse),
                  everyRingDrawn(w, h, n, clBlack, end, 1, QRect(0, 0, w + 3, h + 3)))
            << n << " rings";
    const int most = std::numeric_limits<int>::max();
    const QImage last = fill(w, h, most, clBlack, end, dtEllipse);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(at(last, x, y), InterpolateColor(clBlack, end, double(most - 1) / most)) << x << ", " << y;
}

// Rings in the colour of the ring before them are left out: the fill has the pixels of
// every ring drawn one by one, at every zoom, for colours that change at every ring, every
// few rings or seldom, from the tiny to a metre-wide label's part that a window shows.
TEST(GradientFill, EllipticalRingsHaveThePixelsOfEveryRingDrawn)
{
    struct Case {
        int w, h, rings;
        Color c1, c2;
        double scale;
        QRect part;  // of the scaled area
    };
    const Color navy = rgb(0, 0, 128), grey = rgb(100, 100, 100), greyish = rgb(108, 104, 100);
    const Case cases[] = {
        {3780, 3780, 0, navy, clWhite, 2, {0, 3524, 1712, 1412}},
        {3780, 3780, 0, navy, clWhite, 2, {3000, 3000, 1712, 1412}},
        {3780, 3780, 0, grey, greyish, 0.5, {0, 0, 1890, 1890}},
        {484, 484, 172, navy, clWhite, 0.5, {0, 0, 245, 245}},
        {484, 484, 172, grey, greyish, 0.75, {0, 0, 366, 366}},
        {484, 484, 172, navy, clWhite, 1.5, {0, 0, 729, 729}},
        {1000, 60, 0, grey, greyish, 2, {0, 0, 2003, 123}},
        {60, 1000, 0, clRed, clBlue, 0.75, {0, 0, 48, 753}},
        {100, 60, 0, grey, greyish, 1, {0, 0, 103, 63}},
        {7, 5, 40, grey, greyish, 2, {0, 0, 17, 13}},
        // The fifth ring, 4 × 476, reaches pixels beyond the fourth, whose colour it has.
        {12, 484, 0, grey, rgb(103, 100, 100), 1, {0, 0, 15, 487}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " × " << c.h << " at " << c.scale);
        QImage image(c.part.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Canvas canvas(&image, 96);
            canvas.painter().translate(-c.part.topLeft());
            canvas.painter().scale(c.scale, c.scale);
            GradientFill(canvas, c.w, c.h, c.rings, c.c1, c.c2, dtEllipse);
        }
        const int n = c.rings ? c.rings : std::min(c.w, c.h) / 2 - 1;
        EXPECT_EQ(image, everyRingDrawn(c.w, c.h, n, c.c1, c.c2, c.scale, c.part));
    }
}

// Bands drawn on an image fill each run of one colour as one rectangle: the pixels are
// those of the lines drawn one by one, across and along, and the pen ends as it would.
TEST(GradientFill, BandsOfOneColourHaveThePixelsOfTheirLines)
{
    const Color start = rgb(10, 200, 30), end = rgb(250, 20, 31);
    for (const TDrawType kind : {dtHorz, dtVert})
        for (const auto& [w, h] : {std::pair{7, 300}, std::pair{300, 7}, std::pair{1, 1}}) {
            QImage lines(w + 3, h + 3, QImage::Format_RGB32);
            lines.fill(Qt::white);
            Canvas canvas(&lines, 96);
            canvas.setPenColor(start);
            const int extent = kind == dtHorz ? h : w;
            for (int k = 0; k <= extent; ++k) {
                kind == dtHorz ? canvas.line(0, k, w, k) : canvas.line(k, 0, k, h);
                canvas.setPenColor(InterpolateColor(start, end, double(k) / extent));
            }
            QImage bands(w + 3, h + 3, QImage::Format_RGB32);
            bands.fill(Qt::white);
            Canvas filled(&bands, 96);
            GradientFill(filled, w, h, 0, start, end, kind);
            EXPECT_EQ(bands, lines) << int(kind) << ": " << w << " × " << h;
            EXPECT_EQ(filled.penColor(), canvas.penColor());
            EXPECT_EQ(filled.brushColor(), start);
        }
}
