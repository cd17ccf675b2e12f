// Text in metafiles: the font's code page, the record's advances, alignment, text in
// paths, and sizes that follow the mapping in both directions.
#include "platform/canvas.h"
#include "platform/metafile.h"

#include <gtest/gtest.h>

#include "canvas_support.h"
#include "metafile_support.h"

namespace pendra {
namespace {

using namespace test;

// 16-bit words of a byte string, low byte first, padded to an even length.
std::vector<int32_t> packed(const QByteArray& bytes)
{
    std::vector<int32_t> words;
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        words.push_back(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) : 0) << 8);
    return words;
}

struct WmfText {
    uint8_t charSet = 0;
    uint16_t function = 0x0A32;  // EXTTEXTOUT, or TEXTOUT (0x0521)
    QByteArray text = {};
    std::vector<int32_t> dx = {};
    int16_t fontHeight = -20;
    QPoint at{10, 10};
    QSize window = {};  // the window the records set; none keeps the 200 × 100 placeable box
    QByteArray face = "IPAGothic";
};

// A Windows metafile 200 × 100 at one unit a pixel, with a font and one text record.
QByteArray wmfWithText(const WmfText& t)
{
    QByteArray face = t.face;
    face.append('\0');
    std::vector<int32_t> font = {t.fontHeight, 0, 0, 0, 400, 0, t.charSet << 8, 0, 0};
    for (int32_t w : packed(face))
        font.push_back(w);
    std::vector<int32_t> body;
    if (t.function == 0x0A32)  // EXTTEXTOUT: y, x, count, options, string
        body = {t.at.y(), t.at.x(), int32_t(t.text.size()), 0};
    else  // TEXTOUT: count, string, y, x
        body = {int32_t(t.text.size())};
    for (int32_t w : packed(t.text))
        body.push_back(w);
    body.insert(body.end(), t.dx.begin(), t.dx.end());
    if (t.function != 0x0A32) {
        body.push_back(t.at.y());
        body.push_back(t.at.x());
    }
    WmfBuilder b(200, 100);
    if (t.window.isValid())
        b.record(0x020C, {t.window.height(), t.window.width()});
    b.record(0x02FB, font)
        .record(0x012D, {0})
        .record(0x0102, {1})  // transparent background
        .record(t.function, body);
    return b.bytes();
}

QByteArray wmfWithText(uint8_t charSet, uint16_t function, const QByteArray& text, const std::vector<int32_t>& dx = {})
{
    return wmfWithText({.charSet = charSet, .function = function, .text = text, .dx = dx});
}

// Selects a font of em height 20 in "IPAGothic" and `charSet` as object 1.
EmfBuilder& selectFont(EmfBuilder& b, uint8_t charSet = 1)
{
    ByteWriter font;
    font.writeUInt32(1);
    for (int32_t v : {-20, 0, 0, 0, 400})
        font.writeInt32(v);
    for (int i = 0; i < 8; ++i)
        font.writeUInt8(i == 3 ? charSet : 0);
    QString face = QStringLiteral("IPAGothic");
    for (int i = 0; i < 32; ++i)
        font.writeUInt16(i < face.size() ? face[i].unicode() : 0);
    return b.raw(82, static_cast<uint32_t>(8 + font.size()), font.bytes()).record(kSelectObject, {1});
}

// ExtTextOutW at (x, y) with the given advances.
EmfBuilder& extTextOutW(EmfBuilder& b, const QString& text, int x, int y, const std::vector<int32_t>& dx = {})
{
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
    return b.raw(84, static_cast<uint32_t>(8 + out.size()), out.bytes());
}

// SmallTextOut at (x, y), without a rectangle; small characters are stored as bytes.
EmfBuilder& smallTextOut(EmfBuilder& b, const QString& text, int x, int y, bool small)
{
    constexpr uint32_t noRect = 0x100, smallChars = 0x200;
    ByteWriter out;
    for (int32_t v : {x, y, int32_t(text.size())})
        out.writeInt32(v);
    out.writeUInt32(noRect | (small ? smallChars : 0));
    out.writeUInt32(1);
    out.writeInt32(floatBits(1));
    out.writeInt32(floatBits(1));
    for (QChar c : text)
        small ? out.writeUInt8(static_cast<uint8_t>(c.unicode())) : out.writeUInt16(c.unicode());
    while ((out.size() + 8) % 4)
        out.writeUInt8(0);
    return b.raw(108, static_cast<uint32_t>(8 + out.size()), out.bytes());
}

// An enhanced metafile (378 reference pixels square) with a font of em height 20 and
// one ExtTextOutW at (x, y) with the given alignment and advances.
QByteArray emfWithText(const QString& text, int x, int y, uint32_t align, const std::vector<int32_t>& dx = {},
                       bool filledPath = false, uint8_t charSet = 1)
{
    EmfBuilder b(10000, 10000);
    selectFont(b, charSet)
        .record(18, {1})  // transparent background
        .record(22, {int32_t(align)});
    if (filledPath)
        redFill(b).record(59, {});
    extTextOutW(b, text, x, y, dx);
    if (filledPath)
        b.record(60, {}).record(62, {0, 0, 378, 378});
    return b.bytes();
}

QByteArray emfWithSmallText(const QString& text, bool small)
{
    EmfBuilder b(10000, 10000);
    selectFont(b).record(18, {1});
    smallTextOut(b, text, 10, 10, small);
    return b.bytes();
}

// Text decoded from the font's code page lands where the canvas itself would put it,
// each character at its advance when the record gives them.
TEST(MetafileText, DecodedFromItsCodePageAndDrawnAtItsReference)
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
    const QRect wmf(0, 0, 200, 100), emf(0, 0, 378, 378);
    Case cases[] = {
        {"WMF ExtTextOut in Shift-JIS", wmfWithText(128, 0x0A32, nihon + "Ab"), wmf, {{10, QStringLiteral("日本Ab")}}},
        {"WMF ExtTextOut with advances per byte", wmfWithText(128, 0x0A32, nihon, {15, 15, 30, 30}), wmf,
         {{10, QStringLiteral("日")}, {40, QStringLiteral("本")}}},
        {"WMF TextOut in ANSI", wmfWithText(0, 0x0521, QByteArray("Caf\xE9", 4)), wmf, {{10, QStringLiteral("Café")}}},
        {"WMF TextOut in the symbol set", wmfWithText(2, 0x0521, QByteArray("pa\xB3\xA5")), wmf,
         {{10, QStringLiteral("πα≥∞")}}},
        {"WMF ExtTextOut in GB2312 with advances per byte",
         wmfWithText(134, 0x0A32, QByteArray("\xC8\xD5\xB1\xBE"), {15, 15, 30, 30}), wmf,
         {{10, QStringLiteral("日")}, {40, QStringLiteral("本")}}},
        {"WMF TextOut in Cyrillic", wmfWithText(204, 0x0521, QByteArray("\xCF\xF0\xE8")), wmf,
         {{10, QStringLiteral("При")}}},
        {"EMF ExtTextOutW", emfWithText(QStringLiteral("日本Ab"), 10, 10, 0), emf, {{10, QStringLiteral("日本Ab")}}},
        {"EMF ExtTextOutW with advances", emfWithText(QStringLiteral("AB"), 10, 10, 0, {40, 40}), emf,
         {{10, QStringLiteral("A")}, {50, QStringLiteral("B")}}},
        {"EMF ExtTextOutW in a symbol font", emfWithText(QStringLiteral("p") + QChar(0xF061), 10, 10, 0, {}, false, 2), emf,
         {{10, QStringLiteral("πα")}}},
        {"EMF SmallTextOut", emfWithSmallText(QStringLiteral("日本Ab"), false), emf, {{10, QStringLiteral("日本Ab")}}},
        {"EMF SmallTextOut of small characters", emfWithSmallText(QStringLiteral("Café"), true), emf,
         {{10, QStringLiteral("Café")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = played(Metafile::fromBytes(c.metafile), 200, 100, c.target);
        QImage expected = drawn(200, 100, [&](Canvas& canvas) {
            LogFont font;
            font.height = -20;
            font.weight = 400;
            font.faceName = "IPAGothic";
            canvas.setLogFont(font);
            for (const Piece& p : c.expected)
                canvas.textOut(p.x, 10, p.text);
        });
        EXPECT_GT(countNonWhite(image), 50);
        EXPECT_TRUE(image == expected);
    }
}

// Text of the Symbol font shows its Greek letters and signs whether or not the font that
// the face finds holds them as Unicode characters.
TEST(MetafileText, SymbolFontTextShowsItsCharacters)
{
    const WmfText t{.charSet = 2, .function = 0x0521, .text = QByteArray("abp\xB3\xA5"), .face = "Symbol"};
    QImage image = played(Metafile::fromBytes(wmfWithText(t)), 200, 100, QRect(0, 0, 200, 100));
    EXPECT_GT(countNonWhite(image), 50);
    // Drawn as the Unicode text, not as the letters a, b, p.
    LogFont latin;
    latin.height = -20;
    latin.faceName = "IPAGothic";
    QImage letters = drawn(200, 100, [&](Canvas& canvas) {
        canvas.setLogFont(latin);
        canvas.textOut(10, 10, QStringLiteral("abp"));
    });
    EXPECT_FALSE(image.copy(10, 10, 40, 30) == letters.copy(10, 10, 40, 30));
}

TEST(MetafileText, TextInAPathIsFilledWithTheBrush)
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
    EXPECT_EQ(countNonWhite(image, QRect(60, 0, 140, 100)), 0);
}

TEST(MetafileText, AlignedRightAndBottomEndsAtItsReference)
{
    constexpr uint32_t right = 2, bottom = 8;
    QImage image = played(Metafile::fromBytes(emfWithText(QStringLiteral("Ab"), 150, 80, right | bottom)), 200, 100,
                          QRect(0, 0, 378, 378));
    EXPECT_GT(countNonWhite(image, QRect(120, 55, 30, 25)), 20);
    EXPECT_EQ(countNonWhite(image, QRect(151, 0, 49, 100)), 0);
    EXPECT_EQ(countNonWhite(image, QRect(0, 81, 200, 19)), 0);
}

// The ink of a text takes the mapping's scale in each direction: a picture stretched
// twice as wide shows its text twice as wide and as high as before, with or without
// advances; a mapping of the records' own does the same.
TEST(MetafileText, SizeFollowsTheMappingInEachDirection)
{
    struct Case {
        const char* name;
        QByteArray plain, stretched;
        QRect plainTarget, stretchedTarget;
        double widthRatio, heightRatio;
    };
    auto emfMapped = [](int viewportWidth) {
        EmfBuilder b(10000, 10000);
        b.record(kSetMapMode, {8}).record(kSetWindowExt, {100, 100}).record(kSetViewportExt, {viewportWidth, 100});
        extTextOutW(selectFont(b).record(18, {1}), QStringLiteral("HHH"), 5, 10);
        return b.bytes();
    };
    const QByteArray textOut = wmfWithText(0, 0x0521, "HHH");
    const QByteArray advances = wmfWithText(0, 0x0A32, "HHH", {30, 30, 30});
    // An equation's 4416 × 736 window: its font of height 224 shows about 15 pixels high
    // at 300 pixels wide.
    const QByteArray formula = wmfWithText(
        {.function = 0x0521, .text = "HHH", .fontHeight = -224, .at = {100, 100}, .window = {4416, 736}});
    const QRect wmf(0, 0, 200, 100), emf(0, 0, 378, 378);
    const Case cases[] = {
        {"WMF TextOut twice as wide", textOut, textOut, wmf, QRect(0, 0, 400, 100), 2, 1},
        {"WMF TextOut three times as high", textOut, textOut, wmf, QRect(0, 0, 200, 300), 1, 3},
        {"WMF ExtTextOut with advances twice as wide", advances, advances, wmf, QRect(0, 0, 400, 100), 2, 1},
        {"WMF formula twice as high", formula, formula, QRect(0, 0, 300, 50), QRect(0, 0, 300, 100), 1, 2},
        {"EMF with an anisotropic mapping", emfMapped(100), emfMapped(200), emf, emf, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect plain = inkBox(played(Metafile::fromBytes(c.plain), 500, 400, c.plainTarget));
        const QRect stretched = inkBox(played(Metafile::fromBytes(c.stretched), 500, 400, c.stretchedTarget));
        ASSERT_FALSE(plain.isNull());
        EXPECT_NEAR(stretched.width(), plain.width() * c.widthRatio, 2.0 * c.widthRatio);
        EXPECT_NEAR(stretched.height(), plain.height() * c.heightRatio, 2.0 * c.heightRatio);
    }
    const QRect equation = inkBox(played(Metafile::fromBytes(formula), 300, 50, QRect(0, 0, 300, 50)));
    const QRect em15 = inkBox(drawn(300, 50, [](Canvas& canvas) {
        LogFont font;
        font.height = -15;
        font.faceName = "IPAGothic";
        canvas.setLogFont(font);
        canvas.textOut(0, 0, QStringLiteral("H"));
    }));
    EXPECT_NEAR(equation.height(), em15.height(), 1);
}

}  // namespace
}  // namespace pendra
