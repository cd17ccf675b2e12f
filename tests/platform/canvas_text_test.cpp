// Canvas fonts and text: face substitution, sizes, cell heights, placement, escapement and
// hollow text through paths.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "canvas_support.h"
#include "platform/canvas.h"
#include "platform/sjis.h"

namespace pendra {
namespace {

using namespace test;

std::string sjis(const char* utf8) { return unicodeToSjis(QString::fromUtf8(utf8)); }

TEST(CanvasFonts, WindowsJapaneseFacesBecomeIpaFonts)
{
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS PMincho", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"},        {"MS Mincho", "IPAMincho"},
    };
    QImage image = test::whiteImage(4, 4);
    Canvas canvas(&image, 96);
    for (const auto& k : cases) {
        FontSpec fontSpec;
        fontSpec.name = sjis(k.face);
        canvas.setFont(fontSpec);
        EXPECT_EQ(QFontInfo(canvas.qfont()).family(), QString::fromLatin1(k.family)) << k.face;
        // The vertical variant's name uses the same face.
        fontSpec.name = sjis((std::string("@") + k.face).c_str());
        canvas.setFont(fontSpec);
        EXPECT_EQ(QFontInfo(canvas.qfont()).family(), QString::fromLatin1(k.family)) << k.face;
    }
}

TEST(CanvasFonts, PointSizeGivesTheEmHeightAtTheCanvasResolution)
{
    QImage image = test::whiteImage(4, 4);
    struct Case {
        int ppi;
        int points;
        int pixels;
    };
    for (Case k : {Case{96, 12, 16}, Case{96, 9, 12}, Case{96, 10, 13}, Case{600, 12, 100}, Case{72, 20, 20}}) {
        Canvas canvas(&image, k.ppi);
        FontSpec fontSpec;
        fontSpec.name = sjis("ＭＳ ゴシック");
        fontSpec.points = k.points;
        fontSpec.bold = true;
        canvas.setFont(fontSpec);
        EXPECT_EQ(canvas.qfont().pixelSize(), k.pixels) << k.ppi << " " << k.points;
        EXPECT_TRUE(canvas.qfont().bold());
        // The cell holds the em and a little more; a full-width character of the
        // monospaced face is one em wide.
        EXPECT_GE(canvas.textHeight(std::string("H")), k.pixels);
        EXPECT_LE(canvas.textHeight(std::string("H")), k.pixels * 3 / 2);
        EXPECT_NEAR(canvas.textWidth(sjis("あ")), k.pixels, 1);
        EXPECT_EQ(canvas.textWidth(sjis("ああ")), 2 * canvas.textWidth(sjis("あ")));
        EXPECT_LT(canvas.textWidth(std::string("i")), canvas.textWidth(sjis("あ")));
    }
}

TEST(CanvasFonts, PositiveLogicalHeightIsTheCellHeight)
{
    QImage image = test::whiteImage(4, 4);
    Canvas canvas(&image, 96);
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ 明朝"}) {
        for (int height : {8, 12, 13, 16, 21, 30, 47, 100}) {
            LogFont lf;
            lf.height = height;
            lf.faceName = sjis(face);
            lf.weight = 700;
            canvas.setLogFont(lf);
            int cell = canvas.textHeight(std::string("H"));
            EXPECT_LE(cell, height) << face << " " << height;
            EXPECT_GE(cell, height - 1) << face << " " << height;
            EXPECT_LT(canvas.qfont().pixelSize(), height) << face << " " << height;
            // A negative height is the em height.
            lf.height = -height;
            canvas.setLogFont(lf);
            EXPECT_EQ(canvas.qfont().pixelSize(), height);
            EXPECT_GT(canvas.textHeight(std::string("H")), height) << face << " " << height;
        }
    }
}

// Sizes from damaged files reach the font engine within its range: far larger ones are
// drawn at the largest, 8192 pixels, and every size is made at once.
TEST(CanvasFonts, SizesBeyondAnyFontAreHeldAtTheLargest)
{
    QImage image = test::whiteImage(4, 4);
    Canvas canvas(&image, 96);
    for (const int32_t height : {20000, 2147483647, -20000, -2147483647 - 1}) {
        LogFont lf;
        lf.height = height;
        lf.width = 2147483647;
        lf.faceName = "IPAGothic";
        canvas.setLogFont(lf);
        EXPECT_EQ(canvas.qfont().pixelSize(), 8192) << height;
        EXPECT_GT(canvas.textHeight(std::string("H")), 8192) << height;
    }
    canvas.setFont(FontSpec{"IPAGothic", 2147483646});
    EXPECT_EQ(canvas.qfont().pixelSize(), 8192);
}

TEST(CanvasText, TopLeftAtThePointInTheFontColour)
{
    int cell = 0, width = 0;
    QImage image = drawn(200, 100, [&](Canvas& c) {
        c.setFontPixelHeight(sjis("ＭＳ ゴシック"), -40, false, false, false, false);
        c.setFontColor(clRed);
        c.setBrush(clBlack);  // text has no background box whatever the brush
        c.textOut(30, 20, sjis("日本"));
        cell = c.textHeight(sjis("日本"));
        width = c.textWidth(sjis("日本"));
    });
    QRect ink = inkBox(image);
    EXPECT_TRUE(QRect(30, 20, width, cell).contains(ink)) << ink.x() << "," << ink.y();
    EXPECT_LT(ink.top() - 20, cell / 4);
    EXPECT_LT(ink.left() - 30, 8);
    EXPECT_GT(ink.width(), width * 3 / 4);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (!isWhite(image, x, y)) {
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
            }
}

// A character is drawn from its glyph, without laying the text out; the pixels are those
// of the laid-out text, whatever the face, size and turn (synthetic bold is drawn apart).
TEST(CanvasText, OneCharacterDrawsAsTheLaidOutText)
{
    const char* characters[] = {"A", "g", "\xE3\x81\x82", "\xE6\xBC\xA2", "\xEF\xBD\xB1", "\xEF\xBC\x81", "\xE2\x91\xA0"};
    struct Style {
        const char* face;
        int height;
        bool italic;
        int escapement;
    };
    const Style styles[] = {{"ＭＳ Ｐゴシック", -13, false, 0},  {"ＭＳ 明朝", -27, false, 450},
                            {"ＭＳ ゴシック", 20, true, 2700},    {"ＭＳ Ｐ明朝", -16, true, 1234}};
    for (const Style& style : styles)
        for (const char* utf8 : characters) {
            LogFont lf;
            lf.height = style.height;
            lf.italic = style.italic;
            lf.escapement = style.escapement;
            lf.faceName = sjis(style.face);
            const QString ch = QString::fromUtf8(utf8);
            QFont font;
            const QImage glyphs = drawn(80, 80, [&](Canvas& c) {
                c.setLogFont(lf);
                font = c.qfont();
                c.setFontColor(clBlue);
                c.textOut(40, 40, ch);
            });
            QImage text = whiteImage(80, 80);
            {
                Canvas c(&text, 96);
                c.setLogFont(lf);
                QPainter& p = c.painter();
                p.translate(40, 40);
                p.rotate(-style.escapement / 10.0);
                p.setFont(font);
                p.setPen(Qt::blue);
                p.drawText(QPointF(0, QFontMetrics(font).ascent()), ch);
            }
            EXPECT_EQ(glyphs, text) << style.face << " " << utf8;
        }
}

TEST(CanvasText, EscapementTurnsCounterClockwiseAboutTheReferencePoint)
{
    struct Case {
        int escapement;
        QRect area;  // where the text must lie, relative to the reference point (100, 100)
    };
    // "HHHH" is about 100 pixels long and 40 high at this size.
    const Case cases[] = {
        {0, QRect(QPoint(100, 100), QPoint(220, 150))},
        {900, QRect(QPoint(100, -20), QPoint(150, 100))},     // runs upward, cell to the right
        {-900, QRect(QPoint(50, 100), QPoint(100, 220))},     // runs downward, cell to the left
        {2700, QRect(QPoint(50, 100), QPoint(100, 220))},     // the same turn
        {1800, QRect(QPoint(-20, 50), QPoint(100, 100))},     // upside down to the left
    };
    for (const auto& k : cases) {
        QImage image = drawn(240, 240, [&](Canvas& c) {
            LogFont lf;
            lf.height = -40;
            lf.escapement = k.escapement;
            lf.faceName = sjis("ＭＳ ゴシック");
            c.setLogFont(lf);
            EXPECT_EQ(c.escapement(), k.escapement);
            c.textOut(100, 100, std::string("HHHH"));
        });
        QRect ink = inkBox(image);
        EXPECT_TRUE(k.area.contains(ink)) << k.escapement << ": " << ink.x() << "," << ink.y() << " " << ink.width()
                                          << "x" << ink.height();
        EXPECT_GT(std::max(ink.width(), ink.height()), 70) << k.escapement;
    }
}

TEST(CanvasText, HollowTextShowsOutlinesWithoutInterior)
{
    // The vertical stem of a large "I" is many pixels wide: filled it is solid, hollow
    // only its two edges are drawn.
    auto draw = [](bool hollow, int penWidth) {
        return drawn(160, 200, [&](Canvas& c) {
            c.setFontPixelHeight(sjis("ＭＳ ゴシック"), -160, true, false, false, false);
            c.setFontColor(clBlack);
            c.setPen(clBlue, penWidth);
            if (hollow) {
                c.beginPath();
                c.textOut(10, 5, std::string("I"));
                c.endPath();
                EXPECT_EQ(countNonWhite(*static_cast<QImage*>(c.device())), 0);
                c.strokePath();
            } else {
                c.textOut(10, 5, std::string("I"));
            }
        });
    };
    QImage filled = draw(false, 1);
    // The middle row through the stem.
    const int row = inkBox(filled).center().y();
    int left = -1, right = -1;
    for (int x = 0; x < filled.width(); ++x)
        if (!isWhite(filled, x, row)) {
            if (left < 0)
                left = x;
            right = x;
        }
    ASSERT_GT(right - left, 8);
    const int middle = (left + right) / 2;
    EXPECT_FALSE(isWhite(filled, middle, row));

    for (int width : {1, 2}) {
        QImage hollow = draw(true, width);
        EXPECT_TRUE(isWhite(hollow, middle, row)) << width;
        EXPECT_EQ(hollow.pixel(left, row) & 0xFFFFFF, 0x0000FFu) << width;  // outline in the pen colour
        int ink = countNonWhite(hollow, QRect(left - 3, row, right - left + 7, 1));
        EXPECT_GE(ink, 2 * width) << width;
        EXPECT_LE(ink, 2 * width + 2) << width;
    }
}

}  // namespace
}  // namespace pendra
