// Playing metafiles onto a canvas: drawings of another program, bitmaps made into
// metafiles, mapping, clipping, objects and paths.
#include "platform/canvas.h"
#include "platform/metafile.h"

#include <gtest/gtest.h>

#include "canvas_support.h"
#include "metafile_support.h"

namespace pendra {
namespace {

using test::EmfBuilder;
using test::readFixture;
using test::WmfBuilder;

QImage played(const Metafile& m, int w, int h, const QRect& target, const std::function<void(Canvas&)>& before = {})
{
    return test::drawn(w, h, [&](Canvas& c) {
        if (before)
            before(c);
        m.draw(c, target);
    });
}

uint32_t rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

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

constexpr uint32_t kSetMapMode = 17, kSetWindowExt = 9, kSetViewportExt = 11, kSetWindowOrg = 10, kSaveDC = 33,
                   kRestoreDC = 34, kSetWorldTransform = 35, kCreateBrush = 39, kSelectObject = 37,
                   kRectangle = 43, kIntersectClip = 30, kPolyPolygon16 = 91, kNullPen = 0x80000008;

int32_t floatBits(float f)
{
    int32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// A 100 × 100 mm frame on a 96 ppi reference device: 378 reference pixels, played into
// a 378 × 378 target, so that reference pixels are canvas pixels.
QImage playedEmf(const EmfBuilder& b, const std::function<void(Canvas&)>& before = {})
{
    return played(Metafile::fromBytes(b.bytes()), 400, 400, QRect(0, 0, 378, 378), before);
}

EmfBuilder& redFill(EmfBuilder& b)
{
    return b.record(kCreateBrush, {1, 0, 0x0000FF, 0}).record(kSelectObject, {1}).record(kSelectObject, {int32_t(kNullPen)});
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
    // blue in slot 0.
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
        .record(0x041B, {100, 100, 50, 50});
    Metafile m = Metafile::fromBytes(b.bytes());
    QImage image = played(m, 100, 100, QRect(0, 0, 100, 100));
    EXPECT_EQ(rgbAt(image, 25, 25), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 75, 75), 0x00FF00u);
}

// 16-bit words of a byte string, low byte first, padded to an even length.
std::vector<int32_t> packed(const QByteArray& bytes)
{
    std::vector<int32_t> words;
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        words.push_back(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) : 0) << 8);
    return words;
}

// A Windows metafile 200 × 100 at one unit a pixel, with a font of em height 20 in
// `charSet` and one text record.
QByteArray wmfWithText(uint8_t charSet, uint16_t function, const QByteArray& text, const std::vector<int32_t>& dx = {})
{
    QByteArray face("IPAGothic");
    face.append('\0');
    std::vector<int32_t> font = {-20, 0, 0, 0, 400, 0, charSet << 8, 0, 0};
    for (int32_t w : packed(face))
        font.push_back(w);
    std::vector<int32_t> body;
    if (function == 0x0A32)  // EXTTEXTOUT: y, x, count, options, string
        body = {10, 10, int32_t(text.size()), 0};
    else  // TEXTOUT: count, string, y, x
        body = {int32_t(text.size())};
    for (int32_t w : packed(text))
        body.push_back(w);
    body.insert(body.end(), dx.begin(), dx.end());
    if (function != 0x0A32) {
        body.push_back(10);
        body.push_back(10);
    }
    ByteWriter records;
    auto record = [&](uint16_t f, const std::vector<int32_t>& words) {
        records.writeUInt32(static_cast<uint32_t>(3 + words.size()));
        records.writeUInt16(f);
        for (int32_t w : words)
            records.writeUInt16(static_cast<uint16_t>(w));
    };
    record(0x02FB, font);
    record(0x012D, {0});
    record(0x0102, {1});  // transparent background
    record(function, body);
    QByteArray placeable = WmfBuilder(200, 100).bytes(true, false);
    return placeable + records.bytes() + QByteArray("\x03\x00\x00\x00\x00\x00", 6);
}

// An enhanced metafile (378 reference pixels square) with a font of em height 20 and
// one ExtTextOutW at (x, y) with the given alignment and advances.
QByteArray emfWithText(const QString& text, int x, int y, uint32_t align, const std::vector<int32_t>& dx = {},
                       bool filledPath = false)
{
    ByteWriter font;
    font.writeUInt32(1);
    for (int32_t v : {-20, 0, 0, 0, 400})
        font.writeInt32(v);
    for (int i = 0; i < 8; ++i)
        font.writeUInt8(i == 3 ? 1 : 0);
    QString face = QStringLiteral("IPAGothic");
    for (int i = 0; i < 32; ++i)
        font.writeUInt16(i < face.size() ? face[i].unicode() : 0);

    const uint32_t chars = static_cast<uint32_t>(text.size());
    const uint32_t offString = 76, offDx = dx.empty() ? 0 : offString + ((chars * 2 + 3) & ~3u);
    ByteWriter out;
    for (int32_t v : {0, 0, 0, 0, 1, 0, 0, x, y})
        out.writeInt32(v);
    out.writeUInt32(chars);
    out.writeUInt32(offString);
    out.writeUInt32(0);
    for (int32_t v : {0, 0, 0, 0})
        out.writeInt32(v);
    out.writeUInt32(offDx);
    for (QChar c : text)
        out.writeUInt16(c.unicode());
    while ((out.size() + 8) % 4)
        out.writeUInt8(0);
    for (int32_t d : dx)
        out.writeInt32(d);
    EmfBuilder b(10000, 10000);
    b.raw(82, static_cast<uint32_t>(8 + font.size()), font.bytes())
        .record(kSelectObject, {1})
        .record(18, {1})  // transparent background
        .record(22, {int32_t(align)});
    if (filledPath)
        redFill(b).record(59, {});
    b.raw(84, static_cast<uint32_t>(8 + out.size()), out.bytes());
    if (filledPath)
        b.record(60, {}).record(62, {0, 0, 378, 378});
    return b.bytes();
}

// Text decoded from the font's code page lands where the canvas itself would put it,
// each character at its advance when the record gives them.
TEST(MetafilePlayer, TextIsDecodedFromItsCodePageAndDrawnAtItsReference)
{
    struct Piece {
        int x;
        QString text;
    };
    struct Case {
        const char* name;
        QByteArray metafile;
        QRect target;
        std::vector<Piece> expected;
    };
    const QByteArray nihon("\x93\xFA\x96\x7B", 4);
    Case cases[] = {
        {"WMF ExtTextOut in Shift-JIS", wmfWithText(128, 0x0A32, nihon + "Ab"), QRect(0, 0, 200, 100),
         {{10, QStringLiteral("日本Ab")}}},
        {"WMF ExtTextOut with advances per byte", wmfWithText(128, 0x0A32, nihon, {15, 15, 30, 30}),
         QRect(0, 0, 200, 100), {{10, QStringLiteral("日")}, {40, QStringLiteral("本")}}},
        {"WMF TextOut in ANSI", wmfWithText(0, 0x0521, QByteArray("Caf\xE9", 4)), QRect(0, 0, 200, 100),
         {{10, QStringLiteral("Café")}}},
        {"EMF ExtTextOutW", emfWithText(QStringLiteral("日本Ab"), 10, 10, 0), QRect(0, 0, 378, 378),
         {{10, QStringLiteral("日本Ab")}}},
        {"EMF ExtTextOutW with advances", emfWithText(QStringLiteral("AB"), 10, 10, 0, {40, 40}),
         QRect(0, 0, 378, 378), {{10, QStringLiteral("A")}, {50, QStringLiteral("B")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = played(Metafile::fromBytes(c.metafile), 200, 100, c.target);
        QImage expected = test::drawn(200, 100, [&](Canvas& canvas) {
            LogFont font;
            font.height = -20;
            font.weight = 400;
            font.faceName = "IPAGothic";
            canvas.setLogFont(font);
            for (const Piece& p : c.expected)
                canvas.textOut(p.x, 10, p.text);
        });
        EXPECT_GT(test::countNonWhite(image), 50);
        EXPECT_TRUE(image == expected);
    }
}

TEST(MetafilePlayer, TextInAPathIsFilledWithTheBrush)
{
    QImage image = played(Metafile::fromBytes(emfWithText(QStringLiteral("AB"), 10, 10, 0, {}, true)), 200, 100,
                          QRect(0, 0, 378, 378));
    int red = 0, other = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t c = rgbAt(image, x, y);
            red += c == 0xFF0000u;
            other += c != 0xFF0000u && c != 0xFFFFFFu;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(test::countNonWhite(image, QRect(60, 0, 140, 100)), 0);
}

TEST(MetafilePlayer, TextAlignedRightAndBottomEndsAtItsReference)
{
    constexpr uint32_t right = 2, bottom = 8;
    QImage image = played(Metafile::fromBytes(emfWithText(QStringLiteral("Ab"), 150, 80, right | bottom)), 200, 100,
                          QRect(0, 0, 378, 378));
    EXPECT_GT(test::countNonWhite(image, QRect(120, 55, 30, 25)), 20);
    EXPECT_EQ(test::countNonWhite(image, QRect(151, 0, 49, 100)), 0);
    EXPECT_EQ(test::countNonWhite(image, QRect(0, 81, 200, 19)), 0);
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

}  // namespace
}  // namespace pendra
