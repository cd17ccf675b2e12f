// Playing metafiles onto a canvas: drawings of another program, bitmaps made into
// metafiles, mapping, clipping, objects and paths.
#include "platform/canvas.h"
#include "platform/metafile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "canvas_support.h"
#include "metafile_support.h"

namespace pendra {
namespace {

using namespace test;

// The LibreOffice drawing (tests/fixtures/metafiles/shapes.svg converted to EMF and WMF):
// a red rectangle, a blue ellipse and the green text "Pendra" on white. Positions are in
// the drawing's hundredths of a millimetre; its frame is 4993 × 2347 of them.
TEST(MetafilePlayer, DrawingOfAnotherProgramLandsInPlace)
{
    const QRect targets[] = {QRect(0, 0, 250, 117), QRect(30, 10, 500, 235)};
    for (const char* file : {"metafiles/shapes.emf", "metafiles/shapes.wmf"}) {
        Metafile m = Metafile::fromBytes(readFixture(file));
        for (const QRect& t : targets) {
            SCOPED_TRACE(std::string(file) + " into " + std::to_string(t.width()) + "x" + std::to_string(t.height()));
            QImage image = played(m, 600, 300, t);
            auto at = [&](double x, double y) {
                return QPoint(t.left() + static_cast<int>(x * t.width() / 4993),
                              t.top() + static_cast<int>(y * t.height() / 2347));
            };
            auto colour = [&](double x, double y) {
                QPoint p = at(x, y);
                return rgbAt(image, p.x(), p.y());
            };
            EXPECT_EQ(colour(1174, 777), 0xFF0000u) << "red rectangle";      // centre
            EXPECT_EQ(colour(200, 200), 0xFF0000u) << "red rectangle";       // near its top-left
            EXPECT_EQ(colour(2300, 777), 0xFFFFFFu) << "right of the rectangle";
            EXPECT_EQ(colour(1174, 1520), 0xFFFFFFu) << "below the rectangle";
            EXPECT_EQ(colour(3820, 777), 0x0000FFu) << "blue ellipse";       // centre
            EXPECT_EQ(colour(4800, 777), 0x0000FFu) << "inside the ellipse's right end";
            EXPECT_EQ(colour(4800, 250), 0xFFFFFFu) << "outside the ellipse's corner";
            // The text's cells lie between x 380 and about 2300, above the baseline 2231.
            QRect text(at(330, 1650), at(2500, 2300));
            int green = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    green += rgbAt(image, x, y) == 0x008000u;
            EXPECT_GT(green, text.width() * text.height() / 20) << "green text";
            EXPECT_EQ(test::countNonWhite(image, QRect(0, at(0, 2347).y() + 2, 600, 300 - at(0, 2347).y() - 2)), 0)
                << "nothing below the frame";
        }
    }
}

TEST(MetafilePlayer, MetafileMadeFromBitmapPlaysItsPixels)
{
    for (int bits : {1, 8, 24}) {
        Bitmap b(9, 6, bits);
        if (bits <= 8) {
            std::vector<Color> palette;
            for (int i = 0; i < (1 << bits); ++i)
                palette.push_back(rgb(255 - i, i * 7 % 256, 64));
            b.setPalette(palette);
        }
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x)
                b.setPixel(x, y, bits <= 8 ? b.palette()[(x * 5 + y) % b.palette().size()] : rgb(x * 28, y * 40, 255 - x * y * 4));
        for (auto kind : {Metafile::Kind::Enhanced, Metafile::Kind::Windows}) {
            SCOPED_TRACE(std::to_string(bits) + (kind == Metafile::Kind::Enhanced ? " bits, EMF" : " bits, WMF"));
            Metafile m = Metafile::fromBitmap(b, kind);
            Bitmap back = m.toBitmap();
            ASSERT_EQ(back.width(), 9);
            ASSERT_EQ(back.height(), 6);
            // Stretched to three times its size at an offset, each pixel becomes a 3 × 3 block.
            QImage big = played(m, 40, 30, QRect(5, 4, 27, 18));
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 9; ++x) {
                    ASSERT_EQ(back.pixel(x, y), b.pixel(x, y)) << x << "," << y;
                    for (int k = 0; k < 9; ++k)
                        ASSERT_EQ(fromQColor(QColor(big.pixel(5 + 3 * x + k % 3, 4 + 3 * y + k / 3))), b.pixel(x, y))
                            << x << "," << y;
                }
            EXPECT_TRUE(test::isWhite(big, 4, 4));
            EXPECT_TRUE(test::isWhite(big, 32, 22));
        }
    }
}

// A 100 × 100 mm frame on a 96 ppi reference device: 378 reference pixels, played into
// a 378 × 378 target, so that reference pixels are canvas pixels.
QImage playedEmf(const EmfBuilder& b, const std::function<void(Canvas&)>& before = {})
{
    return played(Metafile::fromBytes(b.bytes()), 400, 400, QRect(0, 0, 378, 378), before);
}

int32_t point16(int16_t x, int16_t y) { return int32_t(uint16_t(x) | uint32_t(uint16_t(y)) << 16); }

// Drawings of other writers, with the description inside the header where the later
// header fields would be: a 1464 × 1005 window on a 56 × 38 viewport filled with a stock
// brush, and a closed Bézier path filled and outlined at negative coordinates.
TEST(MetafilePlayer, DescriptionInTheHeaderLeavesTheReferenceDeviceAlone)
{
    const QString description = QStringLiteral("Drawing program") + QChar(0) + QStringLiteral("Picture");
    for (bool described : {false, true}) {
        SCOPED_TRACE(described ? "described" : "plain");
        // 1482 × 1005 hundredths of a millimetre: 56 × 38 reference pixels.
        EmfBuilder polygon(1482, 1005);
        if (described)
            polygon.descriptionInHeader(description);
        polygon.record(kSetMapMode, {8})
            .record(kSetWindowExt, {1464, 1005})
            .record(kSetViewportExt, {56, 38})
            .record(kSelectObject, {int32_t(0x80000004)})  // BLACK_BRUSH
            .record(kSelectObject, {int32_t(kNullPen)})
            .record(86, {200, 200, 1264, 805, 4, point16(200, 200), point16(1264, 200), point16(1264, 805),
                         point16(200, 805)});
        QImage a = played(Metafile::fromBytes(polygon.bytes()), 120, 80, QRect(0, 0, 112, 76));
        EXPECT_EQ(rgbAt(a, 55, 38), 0x000000u);
        EXPECT_EQ(rgbAt(a, 17, 17), 0x000000u);
        EXPECT_TRUE(isWhite(a, 12, 12));
        EXPECT_TRUE(isWhite(a, 100, 64));

        EmfBuilder curve(5292, 5292);  // 200 reference pixels
        if (described)
            curve.descriptionInHeader(description);
        redFill(curve)
            .record(kSetWindowOrg, {-100, -100})
            .record(59, {})
            .record(27, {-80, 0})
            .record(88, {-80, -80, 80, 80, 6, point16(-80, -80), point16(80, -80), point16(80, 0), point16(80, 80),
                         point16(-80, 80), point16(-80, 0)})
            .record(61, {})
            .record(60, {})
            .record(63, {-80, -80, 80, 80});
        QImage b = played(Metafile::fromBytes(curve.bytes()), 200, 200, QRect(0, 0, 200, 200));
        EXPECT_EQ(rgbAt(b, 100, 100), 0xFF0000u);
        EXPECT_EQ(rgbAt(b, 40, 100), 0xFF0000u);
        EXPECT_TRUE(isWhite(b, 5, 5));
        EXPECT_TRUE(isWhite(b, 195, 100));
    }
}

TEST(MetafilePlayer, MappingModesWorldTransformAndSavedStates)
{
    // MM_LOMETRIC: tenths of a millimetre, y upwards from the origin.
    EmfBuilder metric(10000, 10000);
    redFill(metric).record(kSetMapMode, {2}).record(kRectangle, {100, -100, 300, -200});
    QImage a = playedEmf(metric);
    EXPECT_EQ(rgbAt(a, 75, 56), 0xFF0000u);  // 20 mm, 15 mm
    EXPECT_TRUE(test::isWhite(a, 75, 30));

    // MM_ANISOTROPIC: a window of 1000 units on a viewport of 189 pixels (50 mm).
    EmfBuilder aniso(10000, 10000);
    redFill(aniso)
        .record(kSetMapMode, {8})
        .record(kSetWindowExt, {1000, 1000})
        .record(kSetViewportExt, {189, 189})
        .record(kSetWindowOrg, {-1000, 0})
        .record(kRectangle, {0, 0, 500, 500});
    QImage b = playedEmf(aniso);
    EXPECT_EQ(rgbAt(b, 189 + 40, 40), 0xFF0000u);
    EXPECT_TRUE(test::isWhite(b, 40, 40));
    EXPECT_TRUE(test::isWhite(b, 189 + 100, 40));

    // A world transform scales by two; RestoreDC brings back the identity and the brush.
    EmfBuilder world(10000, 10000);
    redFill(world)
        .record(kSaveDC, {})
        .record(kSetWorldTransform, {floatBits(2), 0, 0, floatBits(2), floatBits(10), 0})
        .record(kCreateBrush, {2, 0, 0xFF0000, 0})
        .record(kSelectObject, {2})
        .record(kRectangle, {0, 0, 20, 20})
        .record(kRestoreDC, {-1})
        .record(kRectangle, {100, 100, 120, 120});
    QImage c = playedEmf(world);
    EXPECT_EQ(rgbAt(c, 45, 35), 0x0000FFu);  // blue, scaled to 10..50
    EXPECT_TRUE(test::isWhite(c, 55, 35));
    EXPECT_EQ(rgbAt(c, 110, 110), 0xFF0000u);  // red, at 1:1 again
}

TEST(MetafilePlayer, ClipStaysInsideTheCallersClipAndIsRestored)
{
    EmfBuilder clipped(10000, 10000);
    redFill(clipped).record(kIntersectClip, {50, 50, 150, 150}).record(kRectangle, {0, 0, 300, 300});
    Region callers = Region::rectangle(100, 0, 400, 400);
    bool clipKept = false;
    QImage image = test::drawn(400, 400, [&](Canvas& c) {
        c.selectClipRegion(&callers);
        Metafile::fromBytes(clipped.bytes()).draw(c, QRect(0, 0, 378, 378));
        clipKept = c.hasClip() && c.clipRegion().qregion() == callers.qregion();
    });
    EXPECT_TRUE(clipKept);
    EXPECT_EQ(rgbAt(image, 120, 100), 0xFF0000u);
    EXPECT_TRUE(test::isWhite(image, 80, 100)) << "outside the caller's clip";
    EXPECT_TRUE(test::isWhite(image, 120, 160)) << "outside the metafile's clip";
}

TEST(MetafilePlayer, PolyPolygonLeavesItsHoleAndUnknownRecordsAreSkipped)
{
    EmfBuilder b(10000, 10000);
    redFill(b);
    QByteArray unknown(12, '\x07');
    b.raw(200, 8 + 12, unknown);
    // Two squares, one inside the other, in 16-bit points: alternate fill leaves a hole.
    auto pack = [](int16_t x, int16_t y) { return int32_t(uint16_t(x) | uint32_t(uint16_t(y)) << 16); };
    b.record(kPolyPolygon16, {0, 0, 200, 200, 2, 8, 4, 4, pack(10, 10), pack(200, 10), pack(200, 200), pack(10, 200),
                              pack(60, 60), pack(150, 60), pack(150, 150), pack(60, 150)});
    QImage image = playedEmf(b);
    EXPECT_EQ(rgbAt(image, 30, 30), 0xFF0000u);
    EXPECT_TRUE(test::isWhite(image, 100, 100)) << "the hole";
    EXPECT_EQ(rgbAt(image, 170, 170), 0xFF0000u);
}

TEST(MetafilePlayer, WindowsObjectsTakeTheLowestFreeSlot)
{
    // Brushes red (slot 0) and green (slot 1); deleting slot 0 and creating blue puts
    // blue in slot 0. A region whose five scans do not fit its record is kept as an empty
    // object in slot 3, so that yellow goes to slot 4.
    WmfBuilder b(100, 100);
    b.record(0x02FC, {0, 0x00FF, 0, 0})
        .record(0x02FC, {0, 0xFF00, 0, 0})
        .record(0x01F0, {0})
        .record(0x02FC, {0, 0x0000, 0x00FF, 0})
        .record(0x02FA, {5, 0, 0, 0, 0})  // null pen, slot 2
        .record(0x012D, {2})
        .record(0x012D, {0})
        .record(0x041B, {50, 50, 0, 0})  // bottom, right, top, left
        .record(0x012D, {1})
        .record(0x041B, {100, 100, 50, 50})
        .record(0x06FF, {0, 6, 0, 0, 22, 5, 2, 0, 0, 10, 10})
        .record(0x02FC, {0, 0xFFFF, 0, 0})
        .record(0x012D, {3})
        .record(0x012D, {4})
        .record(0x041B, {100, 50, 50, 0});
    Metafile m = Metafile::fromBytes(b.bytes());
    QImage image = played(m, 100, 100, QRect(0, 0, 100, 100));
    EXPECT_EQ(rgbAt(image, 25, 25), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 75, 75), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 25, 75), 0xFFFF00u);
}

// A pie from the ray at three o'clock counter-clockwise to the ray at twelve fills the
// top-right quarter, whichever order each format stores its points in.
TEST(MetafilePlayer, PieRunsCounterClockwiseFromStartToEnd)
{
    EmfBuilder emf(5292, 5292);  // 200 reference pixels
    redFill(emf).record(47, {0, 0, 200, 200, 200, 100, 100, 0});
    WmfBuilder wmf(200, 200);
    wmf.record(0x02FC, {0, 0x00FF, 0, 0})
        .record(0x012D, {0})
        .record(0x02FA, {5, 0, 0, 0, 0})
        .record(0x012D, {1})
        .record(0x081A, {0, 100, 100, 200, 200, 200, 0, 0});
    for (const QByteArray& bytes : {emf.bytes(), wmf.bytes()}) {
        QImage image = played(Metafile::fromBytes(bytes), 200, 200, QRect(0, 0, 200, 200));
        EXPECT_EQ(rgbAt(image, 150, 50), 0xFF0000u);
        EXPECT_EQ(rgbAt(image, 110, 20), 0xFF0000u);
        EXPECT_TRUE(test::isWhite(image, 50, 50));
        EXPECT_TRUE(test::isWhite(image, 50, 150));
        EXPECT_TRUE(test::isWhite(image, 150, 150));
    }
}

// A world transform that turns an eighth turns a long thin chord (the whole ellipse, its
// two points being one) with it, in and out of a path, instead of filling the box around it.
TEST(MetafilePlayer, ArcsTurnWithTheWorld)
{
    const float c = std::sqrt(0.5f);
    for (bool inPath : {false, true}) {
        SCOPED_TRACE(inPath ? "in a path" : "drawn");
        EmfBuilder emf(5292, 5292);  // 200 reference pixels
        redFill(emf).record(kSetWorldTransform, {floatBits(c), floatBits(c), floatBits(-c), floatBits(c), floatBits(100),
                                                 floatBits(100 - 200 * c)});
        if (inPath)
            emf.record(59, {});
        emf.record(46, {0, 80, 200, 120, 200, 100, 200, 100});
        if (inPath)
            emf.record(60, {}).record(62, {0, 0, 200, 200});
        QImage image = played(Metafile::fromBytes(emf.bytes()), 200, 200, QRect(0, 0, 200, 200));
        EXPECT_EQ(rgbAt(image, 100, 100), 0xFF0000u);
        EXPECT_EQ(rgbAt(image, 150, 150), 0xFF0000u);  // along the turned long axis
        EXPECT_EQ(rgbAt(image, 40, 40), 0xFF0000u);
        EXPECT_TRUE(isWhite(image, 156, 43));  // beside it, inside the turned box's bounds
        EXPECT_TRUE(isWhite(image, 43, 156));
    }
}

// A geometric pen 20 units wide keeps its end cap and join: a flat end stops at the end
// point, a square one reaches its corners past it, a round one does not; a mitre reaches
// past the rounded corner unless the mitre limit bevels it.
TEST(MetafilePlayer, GeometricPensKeepTheirEndsAndJoins)
{
    constexpr int32_t geometric = 0x10000, square = 0x100, flat = 0x200, bevel = 0x1000, miter = 0x2000;
    struct Case {
        const char* name;
        int32_t style;
        int32_t miterLimit;  // 0: the default
        bool pastEnd, pastEndCorner, pastRoundCorner;
    };
    const Case cases[] = {
        {"round", 0, 0, true, false, false},
        {"flat and bevelled", flat | bevel, 0, false, false, false},
        {"square and mitred", square | miter, 0, true, true, true},
        {"mitred past its limit", miter, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfBuilder emf(5292, 5292);  // 200 reference pixels
        if (c.miterLimit)
            emf.record(58, {c.miterLimit});
        emf.record(95, {1, 0, 0, 0, 0, geometric | c.style, 20, 0, 0x000000, 0, 0})
            .record(kSelectObject, {1})
            .record(27, {50, 50})
            .record(54, {150, 50})
            .record(4, {50, 100, 150, 150, 3, 50, 170, 100, 120, 150, 170});
        QImage image = played(Metafile::fromBytes(emf.bytes()), 200, 200, QRect(0, 0, 200, 200));
        EXPECT_EQ(rgbAt(image, 100, 50), 0x000000u);
        EXPECT_EQ(!isWhite(image, 45, 50), c.pastEnd);
        EXPECT_EQ(!isWhite(image, 42, 42), c.pastEndCorner);
        EXPECT_EQ(!isWhite(image, 100, 108), c.pastRoundCorner);  // the corner at 100, 120
    }
}

// The drawing modes that give a colour draw in it, the one that leaves the destination
// alone draws nothing; an inverting bit-block transfer without a bitmap inverts what the
// image holds.
TEST(MetafilePlayer, DrawingModesAndInversion)
{
    constexpr int32_t black = 1, nothing = 11, copy = 13, white = 16, setRop2 = 20;
    EmfBuilder emf(5292, 5292);  // 200 reference pixels
    redFill(emf)
        .record(kRectangle, {0, 0, 50, 50})
        .record(setRop2, {black})
        .record(kRectangle, {50, 0, 100, 50})
        .record(setRop2, {nothing})
        .record(kRectangle, {100, 0, 150, 50})
        .record(setRop2, {white})
        .record(kRectangle, {0, 0, 25, 50})
        .record(setRop2, {copy})
        .record(kRectangle, {100, 100, 200, 150})
        .record(76, {0, 0, 0, 0, 0, 100, 200, 50, 0x00550009, 0, 0, floatBits(1), 0, 0, floatBits(1), 0, 0, 0, 0, 0, 0,
                     0, 0});
    QImage image = played(Metafile::fromBytes(emf.bytes()), 200, 200, QRect(0, 0, 200, 200));
    EXPECT_EQ(rgbAt(image, 12, 25), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 37, 25), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 75, 25), 0x000000u);
    EXPECT_EQ(rgbAt(image, 125, 25), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 50, 125), 0x000000u);
    EXPECT_EQ(rgbAt(image, 150, 125), 0x00FFFFu);
    EXPECT_EQ(rgbAt(image, 100, 175), 0xFFFFFFu);
}

// Regions filled with a brush by its index or the selected one, framed inside, or
// inverted, and fills whose colour runs across a rectangle or between a triangle's corners.
TEST(MetafilePlayer, RegionsAndGradientFills)
{
    auto region = [](int l, int t, int r, int b) { return std::vector<int32_t>{32, 1, 1, 16, l, t, r, b, l, t, r, b}; };
    auto joined = [](std::vector<int32_t> head, const std::vector<int32_t>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    auto rgba = [](int red, int green) { return int32_t(uint32_t(red) | uint32_t(green) << 16); };
    EmfBuilder b(5292, 5292);  // 200 reference pixels
    auto add = [&](uint32_t type, const std::vector<int32_t>& values) {
        ByteWriter w;
        for (int32_t v : values)
            w.writeInt32(v);
        b.raw(type, static_cast<uint32_t>(8 + w.size()), w.bytes());
    };
    add(71, joined({10, 10, 50, 50, 48, int32_t(0x80000004)}, region(10, 10, 50, 50)));          // FILLRGN, black
    add(72, joined({60, 10, 100, 50, 48, int32_t(0x80000004), 5, 5}, region(60, 10, 100, 50)));  // FRAMERGN
    redFill(b);
    add(74, joined({110, 10, 150, 50, 48}, region(110, 10, 150, 50)));  // PAINTRGN, the red brush
    add(73, joined({160, 10, 200, 50, 48}, region(160, 10, 200, 50)));  // INVERTRGN
    // Across from red to blue; a triangle of red, green and blue.
    add(118, {0, 0, 0, 0, 2, 1, 0, 10, 100, rgba(0xFF00, 0), 0, 190, 150, 0, 0xFF00, 0, 1});
    add(118, {0, 0, 0, 0, 3, 1, 2, 10, 160, rgba(0xFF00, 0), 0, 190, 160, rgba(0, 0xFF00), 0, 100, 199, 0, 0xFF00,
              0, 1, 2});
    QImage image = played(Metafile::fromBytes(b.bytes()), 200, 200, QRect(0, 0, 200, 200));
    EXPECT_EQ(rgbAt(image, 30, 30), 0x000000u);
    EXPECT_EQ(rgbAt(image, 62, 30), 0x000000u);
    EXPECT_TRUE(isWhite(image, 80, 30));
    EXPECT_EQ(rgbAt(image, 130, 30), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 180, 30), 0x000000u);
    auto near = [&](int x, int y, int r, int g, int bl) {
        QColor c(image.pixel(x, y));
        return std::abs(c.red() - r) < 24 && std::abs(c.green() - g) < 24 && std::abs(c.blue() - bl) < 24;
    };
    EXPECT_TRUE(near(12, 125, 255, 0, 0));
    EXPECT_TRUE(near(100, 125, 128, 0, 128));
    EXPECT_TRUE(near(188, 125, 0, 0, 255));
    EXPECT_TRUE(near(15, 161, 255, 0, 0));
    EXPECT_TRUE(near(185, 161, 0, 255, 0));
    EXPECT_TRUE(near(100, 173, 85, 85, 85));
    EXPECT_TRUE(isWhite(image, 15, 190));

    // A Windows metafile's region object (one scan of 20..60 × 10..30) filled and framed.
    WmfBuilder wmf(100, 100);
    wmf.record(0x06FF, {0, 6, 0, 0, 0, 1, 2, 20, 10, 60, 30, 2, 10, 30, 20, 60, 2})
        .record(0x02FC, {0, 0x00FF, 0, 0})
        .record(0x0228, {0, 1})
        .record(0x02FC, {0, 0, 0x00FF, 0})
        .record(0x0429, {0, 2, 3, 3});
    QImage fills = played(Metafile::fromBytes(wmf.bytes()), 100, 100, QRect(0, 0, 100, 100));
    EXPECT_EQ(rgbAt(fills, 40, 20), 0xFF0000u);
    EXPECT_EQ(rgbAt(fills, 21, 20), 0x0000FFu);
    EXPECT_TRUE(isWhite(fills, 70, 20));
}

// Regions whose corners lie at the ends of 32 bits: a clip reaching near INT_MIN, a region
// with a corner at INT_MIN, and a clip offset again and again until its corners would
// have wrapped round the 32 bits back onto the canvas. Each stays where it is.
TEST(MetafilePlayer, RegionsAtTheEndsOfTheIntegersStayOffTheCanvas)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    auto regionOf = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return std::vector<int32_t>{32, 1, 1, 16, l, t, r, b, l, t, r, b};
    };
    auto add = [](EmfBuilder& b, uint32_t type, std::vector<int32_t> head, const std::vector<int32_t>& region) {
        head.insert(head.end(), region.begin(), region.end());
        ByteWriter w;
        for (int32_t v : head)
            w.writeInt32(v);
        b.raw(type, static_cast<uint32_t>(8 + w.size()), w.bytes());
    };
    constexpr uint32_t kSelectClipRegion = 75, kFillRegion = 71, kOffsetClip = 26;
    const QRect target(0, 0, 100, 100);

    EmfBuilder nearMin(2646, 2646);  // 100 reference pixels
    redFill(nearMin);
    add(nearMin, kSelectClipRegion, {48, 5}, regionOf(kMin + 1, kMin + 1, 50, 50));  // RGN_COPY
    nearMin.record(kRectangle, {0, 0, 100, 100});
    const QImage clipped = played(Metafile::fromBytes(nearMin.bytes()), 100, 100, target);
    EXPECT_EQ(rgbAt(clipped, 25, 25), 0xFF0000u);
    EXPECT_TRUE(isWhite(clipped, 75, 75)) << "outside the clip";

    EmfBuilder cornerAtMin(2646, 2646);
    add(cornerAtMin, kFillRegion, {0, 0, 10, 10, 48, int32_t(0x80000004)}, regionOf(kMin, kMin, kMin, kMin));
    EXPECT_EQ(countNonWhite(played(Metafile::fromBytes(cornerAtMin.bytes()), 100, 100, target)), 0);

    // Each offset moves the clip as far as the canvas's coordinates go (2^24 pixels);
    // 256 of them add up to 2^32.
    EmfBuilder offsets(2646, 2646);
    redFill(offsets);
    add(offsets, kSelectClipRegion, {48, 5}, regionOf(0, 0, 50, 50));
    for (int i = 0; i < 256; ++i)
        offsets.record(kOffsetClip, {1 << 30, 1 << 30});
    offsets.record(kRectangle, {0, 0, 100, 100});
    EXPECT_EQ(countNonWhite(played(Metafile::fromBytes(offsets.bytes()), 100, 100, target)), 0);
}

// Figures drawn on from the current position: ARCTO's line to its arc and the arc,
// ANGLEARC's on a circle, POLYDRAW's moves, lines and closed figures, each leaving the
// position at its end; and a pie the other way round once arcs run clockwise.
TEST(MetafilePlayer, FiguresFromTheCurrentPositionAndClockwiseArcs)
{
    EmfBuilder emf(5292, 5292);  // 200 reference pixels
    auto angles = [](float start, float sweep) { return std::vector<int32_t>{floatBits(start), floatBits(sweep)}; };
    const std::vector<int32_t> sweep = angles(0, 90);
    emf.record(38, {1, 0, 3, 0, 0x000000})
        .record(kSelectObject, {1})
        .record(27, {10, 100})
        .record(55, {50, 50, 150, 150, 150, 100, 100, 50})  // ARCTO
        .record(54, {190, 10})
        .record(27, {10, 190})
        .record(41, {100, 150, 30, sweep[0], sweep[1]})  // ANGLEARC
        .record(54, {60, 110})
        .record(92, {0, 0, 0, 0, 3, point16(160, 150), point16(190, 150), point16(190, 190), 0x030206});  // POLYDRAW16
    QImage image = played(Metafile::fromBytes(emf.bytes()), 200, 200, QRect(0, 0, 200, 200));
    for (QPoint p : {QPoint(30, 100), QPoint(135, 65), QPoint(145, 30), QPoint(70, 170), QPoint(121, 129), QPoint(80, 115),
                     QPoint(175, 150), QPoint(190, 170), QPoint(175, 170)})
        EXPECT_EQ(rgbAt(image, p.x(), p.y()), 0x000000u) << p.x() << "," << p.y();
    EXPECT_TRUE(isWhite(image, 65, 65));    // inside the arc's circle, off its line
    EXPECT_TRUE(isWhite(image, 165, 180));  // inside the closed triangle

    EmfBuilder pie(5292, 5292);
    redFill(pie).record(57, {2}).record(47, {0, 0, 200, 200, 200, 100, 100, 0});
    QImage clockwise = played(Metafile::fromBytes(pie.bytes()), 200, 200, QRect(0, 0, 200, 200));
    EXPECT_TRUE(isWhite(clockwise, 150, 50));
    EXPECT_EQ(rgbAt(clockwise, 50, 50), 0xFF0000u);
    EXPECT_EQ(rgbAt(clockwise, 50, 150), 0xFF0000u);
    EXPECT_EQ(rgbAt(clockwise, 150, 150), 0xFF0000u);
}

// A world transform that turns a quarter places the bitmap of a StretchDIBits upright
// on its side: the left (red) half of the picture ends at the top.
TEST(MetafilePlayer, RotatedWorldTurnsBitmaps)
{
    Bitmap b(20, 10, 24);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            b.setPixel(x, y, x < 10 ? clRed : clBlue);
    QByteArray emf = Metafile::fromBitmap(b, Metafile::Kind::Enhanced).bytes();
    ByteWriter turn;
    turn.writeUInt32(kSetWorldTransform);
    turn.writeUInt32(32);
    for (float v : {0.0f, 1.0f, -1.0f, 0.0f, 10.0f, 0.0f})
        turn.writeInt32(floatBits(v));
    emf = emf.left(108) + turn.bytes() + emf.mid(108);
    QImage image = played(Metafile::fromBytes(emf), 40, 40, QRect(0, 0, 20, 10));
    EXPECT_EQ(rgbAt(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 5, 15), 0x0000FFu);
    EXPECT_TRUE(test::isWhite(image, 15, 5));
    EXPECT_TRUE(test::isWhite(image, 5, 25));
}

// A 4 × 4 bitmap of four 2 × 2 quarters: red, green above; blue, yellow below.
Bitmap quarters()
{
    Bitmap b(4, 4, 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            b.setPixel(x, y, y < 2 ? (x < 2 ? clRed : clLime) : (x < 2 ? clBlue : clYellow));
    return b;
}

// The info header with its colours and the rows of a bitmap, as a DIB record holds them;
// top-down rows are the bottom-up ones reversed under a negative height.
struct DibBytes {
    QByteArray info, bits;
};
DibBytes dibOf(const Bitmap& b, bool topDown = false)
{
    QByteArray file = b.writeFile();
    ByteReader r(file);
    r.seek(10, "bits");
    const uint32_t bitsAt = r.readUInt32("bits");
    DibBytes dib{file.mid(14, bitsAt - 14), file.mid(bitsAt)};
    if (topDown) {
        const qsizetype row = dib.bits.size() / b.height();
        QByteArray reversed;
        for (int y = b.height() - 1; y >= 0; --y)
            reversed += dib.bits.mid(y * row, row);
        dib.bits = reversed;
        const int32_t height = -b.height();
        std::memcpy(dib.info.data() + 8, &height, 4);
    }
    return dib;
}

// StretchDIBits of `source` (x, y from the bitmap's first stored row) onto 0, 0, 4, 4.
QByteArray stretchDibits(const DibBytes& dib, QRect source)
{
    ByteWriter w;
    for (int32_t v : {0, 0, 3, 3, 0, 0, source.x(), source.y(), source.width(), source.height()})
        w.writeInt32(v);
    const uint32_t offBmi = 80, offBits = offBmi + static_cast<uint32_t>(dib.info.size());
    for (uint32_t v : {offBmi, uint32_t(dib.info.size()), offBits, uint32_t(dib.bits.size()), 0u, 0x00CC0020u})
        w.writeUInt32(v);
    w.writeInt32(4);
    w.writeInt32(4);
    w.writeBytes(dib.info);
    w.writeBytes(dib.bits);
    return EmfBuilder(106, 106).raw(81, static_cast<uint32_t>(8 + w.size()), w.bytes()).bytes();
}

// A bit-block record of the source DC at `at` under a translation onto 0, 0, 4, 4: BitBlt
// (76, without a source size), StretchBlt (77), AlphaBlend (114) or TransparentBlt (116),
// with its raster operation, blend function or transparent colour.
EmfBuilder& blit(EmfBuilder& b, uint32_t type, const DibBytes& dib, QPoint at, QPointF shift = {},
                 QSize sourceSize = {4, 4}, uint32_t operation = 0x00CC0020)
{
    const bool sized = type != 76;
    ByteWriter w;
    for (int32_t v : {0, 0, 3, 3, 0, 0, 4, 4})
        w.writeInt32(v);
    w.writeUInt32(operation);
    w.writeInt32(at.x());
    w.writeInt32(at.y());
    for (float v : {1.0f, 0.0f, 0.0f, 1.0f, float(shift.x()), float(shift.y())})
        w.writeInt32(floatBits(v));
    w.writeUInt32(0xFFFFFF);
    const uint32_t head = sized ? 108 : 100;
    const uint32_t offBits = head + static_cast<uint32_t>(dib.info.size());
    for (uint32_t v : {0u, head, uint32_t(dib.info.size()), offBits, uint32_t(dib.bits.size())})
        w.writeUInt32(v);
    if (sized) {
        w.writeInt32(sourceSize.width());
        w.writeInt32(sourceSize.height());
    }
    w.writeBytes(dib.info);
    w.writeBytes(dib.bits);
    return b.raw(type, static_cast<uint32_t>(8 + w.size()), w.bytes());
}

QByteArray bitBlt(const DibBytes& dib, QPoint at, QPointF shift, std::optional<QSize> sourceSize = {})
{
    EmfBuilder b(106, 106);
    return blit(b, sourceSize ? 77 : 76, dib, at, shift, sourceSize.value_or(QSize(4, 4))).bytes();
}

// DIBBITBLT of the source at `at` (from the bitmap's bottom row) onto 0, 0, 4, 4: it takes
// as many pixels as it fills.
QByteArray dibBitBlt(const DibBytes& dib, QPoint at)
{
    std::vector<int32_t> words = {0x0020, 0x00CC, at.y(), at.x(), 4, 4, 0, 0};
    const QByteArray packed = dib.info + dib.bits;
    for (qsizetype i = 0; i < packed.size(); i += 2)
        words.push_back(uint8_t(packed[i]) | (i + 1 < packed.size() ? uint8_t(packed[i + 1]) : 0) << 8);
    return WmfBuilder(4, 4).record(0x0940, words).bytes();
}

// BITBLT or STRETCHBLT of a device's bitmap (Bitmap16: rows top first) onto 0, 0, 4, 4,
// with red text and a blue background.
QByteArray deviceBitBlt(int width, int height, int bits, const QByteArray& rows, QRect source, bool stretch)
{
    std::vector<int32_t> words = {0x0020, 0x00CC};
    if (stretch)
        words.insert(words.end(), {source.height(), source.width()});
    words.insert(words.end(), {source.y(), source.x(), 4, 4, 0, 0, 0, width, height,
                               int32_t(rows.size() / height), 1 | bits << 8});
    for (qsizetype i = 0; i < rows.size(); i += 2)
        words.push_back(uint8_t(rows[i]) | (i + 1 < rows.size() ? uint8_t(rows[i + 1]) : 0) << 8);
    return WmfBuilder(4, 4)
        .record(0x0209, {0x00FF, 0})
        .record(0x0201, {0, 0x00FF})
        .record(stretch ? 0x0B23 : 0x0922, words)
        .bytes();
}

// The quarters as a device's bitmap of 24 bits a pixel.
QByteArray quarterRows()
{
    const Bitmap b = quarters();
    QByteArray rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const QColor c = toQColor(b.pixel(x, y));
            rows += char(c.blue());
            rows += char(c.green());
            rows += char(c.red());
        }
    return rows;
}

// A source rectangle picks its pixels from the bitmap: StretchDIBits counts from the
// bitmap's first stored row, bit-block transfers from its top row after the source
// transform; a part that reaches past the bitmap leaves its share of the destination
// alone. Played ten times as large: each source pixel is 10 × 10.
TEST(MetafilePlayer, BlitSourcesPickTheirPixels)
{
    const Bitmap b = quarters();
    const DibBytes bottomUp = dibOf(b), topDown = dibOf(b, true);
    constexpr uint32_t w = 0xFFFFFF, r = 0xFF0000, g = 0x00FF00, u = 0x0000FF, y = 0xFFFF00;
    struct Case {
        const char* name;
        QByteArray metafile;
        uint32_t quarters[4];  // top left, top right, bottom left, bottom right of the target
    };
    const Case cases[] = {
        {"StretchDIBits of the bottom-up top right", stretchDibits(bottomUp, QRect(2, 2, 2, 2)), {g, g, g, g}},
        {"StretchDIBits of the top-down top right", stretchDibits(topDown, QRect(2, 0, 2, 2)), {g, g, g, g}},
        {"StretchDIBits from left of the bitmap", stretchDibits(bottomUp, QRect(-2, 0, 4, 4)), {w, r, w, u}},
        {"StretchDIBits past the top", stretchDibits(bottomUp, QRect(0, 2, 4, 4)), {w, w, r, g}},
        {"BitBlt at the source's origin", bitBlt(bottomUp, QPoint(0, 0), {0, 0}), {r, g, u, y}},
        {"BitBlt through a translated source", bitBlt(bottomUp, QPoint(4, 4), {-2, -2}), {y, w, w, w}},
        {"StretchBlt of the bottom half", bitBlt(bottomUp, QPoint(0, 2), {0, 0}, QSize(4, 2)), {u, y, u, y}},
        {"WMF DIBBITBLT from right of the bitmap", dibBitBlt(bottomUp, QPoint(2, 0)), {g, w, y, w}},
        {"WMF BITBLT of a device's bitmap from its third row", deviceBitBlt(4, 4, 24, quarterRows(), QRect(0, 2, 4, 4), false),
         {u, y, w, w}},
        {"WMF STRETCHBLT of a monochrome bitmap: 0 in the text colour, 1 in the background",
         deviceBitBlt(2, 1, 1, QByteArray("\x40\x00", 2), QRect(0, 0, 2, 1), true), {r, u, r, u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = played(Metafile::fromBytes(c.metafile), 40, 40, QRect(0, 0, 40, 40));
        EXPECT_EQ(rgbAt(image, 5, 5), c.quarters[0]);
        EXPECT_EQ(rgbAt(image, 35, 5), c.quarters[1]);
        EXPECT_EQ(rgbAt(image, 5, 35), c.quarters[2]);
        EXPECT_EQ(rgbAt(image, 35, 35), c.quarters[3]);
    }
}

// AlphaBlend draws at its constant opacity, or by the pixels' own alpha; TransparentBlt
// leaves out its colour. Over a blue background, ten times as large.
TEST(MetafilePlayer, BlendedAndTransparentBlits)
{
    Bitmap b(4, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            b.setPixel(x, y, x < 2 ? clRed : clLime);
    DibBytes dib = dibOf(b);
    // The left half's alpha: opaque in the top rows, clear in the bottom ones (rows are
    // stored bottom up); the right half's stays 0.
    for (int stored = 0; stored < 4; ++stored)
        for (int x = 0; x < 2; ++x) {
            const qsizetype at = stored * 16 + x * 4;
            const uint8_t alpha = stored >= 2 ? 0xFF : 0;
            dib.bits[at + 2] = char(alpha);  // premultiplied red
            dib.bits[at + 3] = char(alpha);
        }
    auto over = [&](uint32_t type, uint32_t operation) {
        EmfBuilder e(106, 106);
        e.record(kCreateBrush, {1, 0, 0xFF0000, 0}).record(kSelectObject, {1}).record(kSelectObject, {int32_t(kNullPen)});
        e.record(kRectangle, {0, 0, 5, 5});
        blit(e, type, dib, QPoint(0, 0), {}, QSize(4, 4), operation);
        return played(Metafile::fromBytes(e.bytes()), 40, 40, QRect(0, 0, 40, 40));
    };
    const QImage half = over(114, 0x00800000);  // half opacity, no alpha of its own
    EXPECT_NEAR(qRed(half.pixel(5, 5)), 128, 2);
    EXPECT_NEAR(qBlue(half.pixel(5, 5)), 127, 2);
    EXPECT_NEAR(qGreen(half.pixel(35, 35)), 128, 2);
    const QImage own = over(114, 0x01FF0000);  // full opacity by the pixels' alpha
    EXPECT_EQ(rgbAt(own, 5, 5), 0xFF0000u);
    EXPECT_EQ(rgbAt(own, 5, 35), 0x0000FFu);
    EXPECT_EQ(rgbAt(own, 35, 5), 0x0000FFu);  // green without alpha: left out
    const QImage keyed = over(116, 0x0000FF00);  // green left out
    EXPECT_EQ(rgbAt(keyed, 35, 5), 0x0000FFu);
    EXPECT_EQ(rgbAt(keyed, 5, 35), 0x000000u);  // red whose colour the alpha cleared
    EXPECT_EQ(rgbAt(keyed, 5, 5), 0xFF0000u);
}

}  // namespace
}  // namespace pendra
