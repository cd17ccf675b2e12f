/*
 * Checks how single texts are measured and painted in horizontal, vertical and arc arrangements,
 * and how their styles show. DrawTextItem both draws and writes results back into the item: Width
 * and Height, or for arcs the ArcCache. The tests therefore compare these fields with sizes
 * measured on the same canvas, and look at the ink, meaning pixels that differ from the
 * background. Measuring changes the canvas font, so what a test wants to know of the canvas after
 * drawing is read before the font is set again.
 */
#include "document/items.h"
#include "render/text_drawing.h"
#include "render/text_list_drawing.h"
#include "render_test_support.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>
#include <set>

namespace pendra {
namespace {

using test::filledImage;
using test::pixelAt;
using test::sjis;

// None of the texts whose ink is examined is drawn in blue, so a pixel of another colour is ink.
constexpr Color kBackground = clBlue;

// Sets what the tests have in common. Pitch, pen width, end colour and arc centre keep their
// defaults until a test assigns them.
TTextItem textItem(const std::string& text, TTextTypes type, int left, int top)
{
    TTextItem item;
    item.Text = text;
    item.TextType = type;
    item.FontName = "IPAGothic";
    item.FontSize = 24;
    item.S_Color = clBlack;
    item.Left = left;
    item.Top = top;
    return item;
}

// Measures in the item's face and size without its styles. The canvas keeps this font afterwards,
// and later calls of textHeight rely on that.
int widthOf(Canvas& canvas, const TTextItem& item, std::string_view ch)
{
    canvas.setFont(FontSpec{item.FontName, item.FontSize});
    return canvas.textWidth(ch);
}

TEST(TextDrawing, HorizontalWidthAddsThePitchBetweenCharacters)
{
    QImage image = filledImage(300, 100, kBackground);
    Canvas canvas(&image, 96);
    TTextItem item = textItem("AW", ttHorizone, 10, 10);
    item.TextPich = 3;
    // A marker value: a horizontal text has no arc and must not touch the cache.
    item.ArcCache.OuterRadius = 77;
    DrawTextItem(item, canvas, true);
    const int a = widthOf(canvas, item, "A"), w = widthOf(canvas, item, "W");
    EXPECT_EQ(item.Width, a + w + 3);
    // Measured with the font that widthOf has just set.
    EXPECT_EQ(item.Height, canvas.textHeight(std::string_view("AW")));
    EXPECT_EQ(item.ArcCache.OuterRadius, 77);  // left as it was

    TTextItem one = textItem("A", ttHorizone, 10, 50);
    // The pitch goes between characters and not after the last, so even 40 adds nothing to a
    // single letter.
    one.TextPich = 40;
    DrawTextItem(one, canvas, true);
    EXPECT_EQ(one.Width, a);
}

// The colours drawn inside [x1, x2) of the image, other than the background.
std::set<Color> inkColors(const QImage& image, int x1, int x2)
{
    // A set, so that a character painted in one flat colour yields exactly one entry however many
    // pixels it covers.
    std::set<Color> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x1; x < x2; ++x)
            if (pixelAt(image, x, y) != kBackground)
                colors.insert(pixelAt(image, x, y));
    return colors;
}

TEST(TextDrawing, GradientRunsPerCharacterAndNeverReachesTheEndColour)
{
    struct Case {
        const char* text;
        std::vector<Color> expected;  // per character
    };
    // Character k of N takes start + (end - start) * k / N, rounded down. From black to white with
    // N = 4, the steps are 0, 63, 127 and 191; the end colour would need k = N, which does not
    // occur.
    const Case cases[] = {
        {"HHHH", {rgb(0, 0, 0), rgb(63, 63, 63), rgb(127, 127, 127), rgb(191, 191, 191)}},
        // A two-byte character counts once: N = 2.
        {"\x82\xA0H", {rgb(0, 0, 0), rgb(127, 127, 127)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage image = filledImage(400, 60, kBackground);
        Canvas canvas(&image, 96);
        TTextItem item = textItem(c.text, ttHorizone, 0, 10);
        item.E_Color = clWhite;
        item.TextPich = 4;
        item.TextStyle.include(tsGrad);
        DrawTextItem(item, canvas, true);
        // Follows the pen through the text: from Left, which is 0, each character moves it on by
        // its own width plus the pitch of 4.
        int x = 0;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const std::string ch = splitCharacters(c.text)[k];
            const int w = widthOf(canvas, item, ch);
            // Demands a single colour within the character's cell, so smoothed edges, which blend
            // with the background, would fail as well as a wrong step.
            EXPECT_EQ(inkColors(image, x, x + w), std::set<Color>{c.expected[k]}) << k;
            x += w + item.TextPich;
        }
    }
}

TEST(TextDrawing, HollowTextStrokesTheOutlineOnly)
{
    QImage image = filledImage(120, 120, kBackground);
    Canvas canvas(&image, 96);
    // A solid square has a plain interior, so ink found in its middle can only come from filling.
    TTextItem item = textItem(sjis("■"), ttHorizone, 10, 10);
    item.FontSize = 60;
    item.PenWidth = 2;
    item.S_Color = clRed;
    item.TextStyle.include(tsScan);
    DrawTextItem(item, canvas, true);
    const QRect ink = test::inkBox(image, kBackground);
    // Makes sure that the square is large enough for the three probes below to hit the places they
    // mean.
    ASSERT_TRUE(ink.width() > 20 && ink.height() > 20);
    EXPECT_EQ(pixelAt(image, ink.center().x(), ink.center().y()), kBackground);
    EXPECT_EQ(pixelAt(image, ink.center().x(), ink.top() + 1), clRed);
    // Four rows in from the top, the stroke of width 2 has ended and the background shows again.
    EXPECT_EQ(pixelAt(image, ink.center().x(), ink.top() + 4), kBackground);
}

TEST(TextDrawing, VerticalTextStacksLeftAlignedCharacters)
{
    QImage image = filledImage(100, 200, kBackground);
    Canvas canvas(&image, 96);
    TTextItem item = textItem(sjis("あI"), ttVertical, 20, 10);
    item.TextPich = 2;
    // A marker value again: vertical texts leave the arc cache alone too.
    item.ArcCache.EndX = 5;
    DrawTextItem(item, canvas, true);
    canvas.setFont(FontSpec{item.FontName, item.FontSize});
    const int wa = canvas.textWidth(sjis("あ")), ha = canvas.textHeight(sjis("あ"));
    // The widest character sets the width, and the heights add up with one pitch between the two
    // characters.
    EXPECT_EQ(item.Width, std::max(wa, canvas.textWidth(std::string_view("I"))));
    EXPECT_EQ(item.Height, ha + 2 + canvas.textHeight(std::string_view("I")));
    EXPECT_EQ(item.ArcCache.EndX, 5);
    // The narrow "I" is not centred under the wide kana: its ink starts near Left.
    const QRect iInk = test::inkBox(image, kBackground, QRect(0, 10 + ha + 2, 100, 60));
    // A centred letter half as wide as the kana would have its cell begin wa / 4 to the right of
    // Left. Ink to the left of that point shows that the cell starts at Left.
    EXPECT_LT(iInk.left(), 20 + wa / 4);
}

// One starting place on a circle of radius 100. Angles are in whole degrees with 0 at the left, 90
// at the top and 180 at the right, growing clockwise on the screen. Escapements are in tenths of a
// degree and grow counter-clockwise, so -900 turns the letter to read downward.
struct ArcCase {
    TTextTypes type;
    int left, top;       // first character, centre at (200, 200)
    int startAngle;
    int escapement;      // of the single character
};

TEST(TextDrawing, ArcTextsMeasureTheirGeometry)
{
    const ArcCase cases[] = {
        {ttArcUp, 200, 100, 90, 0},      // above the centre: upright
        {ttArcUp, 100, 200, 0, -2700},   // left of it: reading upward
        {ttArcUp, 300, 200, 180, -900},  // right of it: reading downward
        {ttArcDn, 200, 300, -90, 0},     // below the centre: upright
        {ttArcDn, 100, 200, 0, -900},
        {ttArcDn, 300, 200, 180, 900},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.left << "," << c.top);
        QImage image = filledImage(400, 400, kBackground);
        Canvas canvas(&image, 96);
        TTextItem item = textItem("W", c.type, c.left, c.top);
        item.ZeroX = item.ZeroY = 200;
        item.TextPich = 5;
        // Marker values that have to be gone afterwards, as an arc text reports a Width and Height
        // of 0.
        item.Width = item.Height = 9;
        DrawTextItem(item, canvas, true);
        // Read before setFont below, which would replace the turned font of the last character.
        const int escapement = canvas.escapement();
        canvas.setFont(FontSpec{item.FontName, item.FontSize});
        const int hh = canvas.textHeight(std::string_view("H"));
        // On an arc, the pitch counts even after a single letter, unlike in a horizontal text.
        const int adv = canvas.textWidth(std::string_view("W")) + 5;
        const auto& arc = item.ArcCache;
        const bool up = c.type == ttArcUp;
        // The start point lies 100 from the centre. An upward text hangs its letters inwards from
        // there, so 100 is the outer radius; a downward text has them outside, so 100 is the inner
        // one.
        EXPECT_EQ(arc.OuterRadius, up ? 100 : 100 + hh);
        EXPECT_EQ(arc.InnerRadius, up ? 100 - hh : 100);
        EXPECT_EQ(arc.StartAngle, c.startAngle);
        EXPECT_EQ(arc.StartX, c.left);
        EXPECT_EQ(arc.StartY, c.top);
        // The advance is laid off at the inner radius and cut to whole degrees. With a height of
        // 32 and an advance of 21, an upward text turns by atan2(21, 68), which gives 17, and a
        // downward one by atan2(21, 100), which gives 11.
        const int delta = static_cast<int>(std::atan2(adv, up ? 100 - hh : 100) * 180 / M_PI);
        EXPECT_GT(delta, 0);
        // Upward texts run clockwise, so the angle grows; downward texts run the other way, so it
        // shrinks.
        EXPECT_EQ(arc.EndAngle, up ? c.startAngle + delta : c.startAngle - delta);
        const double rad = arc.EndAngle * M_PI / 180;
        // The end point lies on the circle through the start point. The offset is cut towards zero
        // before the subtraction, and the order matters for the last pixel: an end angle of 107
        // gives 200 + 29 = 229.
        EXPECT_EQ(arc.EndX, 200 - static_cast<int>(std::cos(rad) * 100));
        EXPECT_EQ(arc.EndY, 200 - static_cast<int>(std::sin(rad) * 100));
        EXPECT_EQ(escapement, c.escapement);
        EXPECT_EQ(item.Width, 0);
        EXPECT_EQ(item.Height, 0);
        EXPECT_GT(test::countPixels(image, [](Color px) { return px != kBackground; }), 0);
    }
}

TEST(TextDrawing, ArcTextRunsClockwiseOverTheTop)
{
    QImage image = filledImage(400, 400, kBackground);
    Canvas canvas(&image, 96);
    TTextItem item = textItem("ABCDEFGH", ttArcUp, 200, 80);
    item.ZeroX = item.ZeroY = 200;
    DrawTextItem(item, canvas, true);
    // Starting at 90, each of the eight letters must add more than 3 degrees on average.
    EXPECT_GT(item.ArcCache.EndAngle, 90 + 8 * 3);
    EXPECT_GT(item.ArcCache.EndX, 200);
    // From the top the text turns to the right: nothing is drawn left of the first character.
    EXPECT_TRUE(test::inkBox(image, kBackground, QRect(0, 0, 195, 400)).isNull());
}

// Bold, italic, underline and strike-out reach the font of a horizontal text and the arc
// font record of an arc text (one upright letter at the top of the arc).
TEST(TextDrawing, FontStylesShowInHorizontalAndArcTexts)
{
    // Draws one letter with at most one style. At (200, 100), straight above the centre, the arc
    // letter stands upright and can be judged like the horizontal one.
    auto drawn = [](TTextTypes type, std::optional<TTextStyle> style) {
        QImage image = filledImage(400, 400, kBackground);
        Canvas canvas(&image, 96);
        TTextItem item = textItem("H", type, 200, 100);
        item.ZeroX = item.ZeroY = 200;
        if (style)
            item.TextStyle.include(*style);
        DrawTextItem(item, canvas, true);
        return image;
    };
    // Without an area, the whole image is counted.
    auto ink = [](const QImage& image, QRect area = {}) {
        return test::countPixels(image, [](Color c) { return c != kBackground; }, area);
    };
    // How far right the top quarter of the ink lies against the bottom quarter.
    auto slant = [&](const QImage& image) {
        const QRect box = test::inkBox(image, kBackground);
        const int quarter = box.height() / 4;
        const QRect top = test::inkBox(image, kBackground, QRect(box.left(), box.top(), box.width(), quarter));
        const QRect bottom = test::inkBox(image, kBackground, QRect(box.left(), box.bottom() - quarter + 1, box.width(), quarter));
        return top.center().x() - bottom.center().x();
    };
    for (TTextTypes type : {ttHorizone, ttArcUp}) {
        SCOPED_TRACE(type);
        const QImage plain = drawn(type, std::nullopt);
        const QRect box = test::inkBox(plain, kBackground);
        ASSERT_FALSE(box.isNull());
        // The rows beneath the plain letter. "H" has no descender, so ink found here comes from an
        // underline.
        const QRect below(0, box.bottom() + 1, 400, 400 - box.bottom() - 1);

        const QImage bold = drawn(type, tsBold);
        // Bold must add more than a fifth to the ink, so a stray pixel or two is not enough to
        // pass.
        EXPECT_GT(ink(bold), ink(plain) * 6 / 5);

        EXPECT_GT(slant(drawn(type, tsItalic)), slant(plain) + 2);

        const QImage underline = drawn(type, tsUnderLine);
        EXPECT_GT(ink(underline, below), box.width() / 2);

        const QImage strike = drawn(type, tsStrikeOut);
        // Together with the larger count that follows, this shows that the extra line runs through
        // the letter and not under it.
        EXPECT_EQ(ink(strike, below), 0);
        EXPECT_GT(ink(strike), ink(plain));
    }
}

// The IPA faces have no bold: it is drawn by widening their outlines, at every size (the
// font engine's own stops at 64 pixels), in single-line, arc and multi-line texts, with
// italic too.
TEST(TextDrawing, BoldShowsAtEverySizeInEveryArrangement)
{
    enum Arrangement { Horizontal, Arc, MultiLine };
    auto ink = [](Arrangement arrangement, int points, bool bold, bool italic) {
        QImage image = filledImage(420, 420, kBackground);
        Canvas canvas(&image, 96);
        if (arrangement == MultiLine) {
            TTextListItem list;
            list.Lines = {"H"};
            list.Font.Name = "IPAGothic";
            // Converts points to pixels at 96 ppi: 20, 48 and 96 points become -26, -64 and -128.
            // The sizes thus lie below, at and above 64 pixels.
            list.Font.Height = -points * 96 / 72;
            list.Font.Style.set(fsBold, bold);
            list.Font.Style.set(fsItalic, italic);
            list.Left = list.Top = 100;
            list.Width = list.Height = 300;
            DrawTextListItem(list, canvas);
        } else {
            // An arc text's one letter sits upright at the top of its circle.
            TTextItem item = textItem("H", arrangement == Arc ? ttArcUp : ttHorizone, 100, 100);
            item.FontSize = points;
            // Puts the centre 300 pixels straight below the start point, a radius that leaves room
            // for the largest letter.
            item.ZeroX = 100;
            item.ZeroY = 400;
            item.TextStyle.set(tsBold, bold);
            item.TextStyle.set(tsItalic, italic);
            DrawTextItem(item, canvas, true);
        }
        return test::countPixels(image, [](Color c) { return c != kBackground; });
    };
    for (const Arrangement arrangement : {Horizontal, Arc, MultiLine})
        for (const int points : {20, 48, 96})
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(testing::Message() << arrangement << " " << points << " pt, italic " << italic);
                const int plain = ink(arrangement, points, false, italic);
                ASSERT_GT(plain, 0);
                // Plain and bold are compared at the same size and slant, so the weight is the
                // only difference.
                EXPECT_GT(ink(arrangement, points, true, italic), plain * 6 / 5);
            }
    // A hollow text outlines the widened glyphs.
    auto hollowInk = [](bool bold) {
        QImage image = filledImage(420, 420, kBackground);
        Canvas canvas(&image, 96);
        TTextItem item = textItem("H", ttHorizone, 100, 100);
        item.FontSize = 96;
        item.PenWidth = 1;
        item.TextStyle.include(tsScan);
        item.TextStyle.set(tsBold, bold);
        DrawTextItem(item, canvas, true);
        return test::inkBox(image, kBackground);
    };
    // The stroke has the same width in both, so the extra 4 pixels must come from the glyph
    // itself.
    EXPECT_GE(hollowInk(true).width(), hollowInk(false).width() + 4);
}

// With false as the last argument, DrawTextItem works out the arc but paints nothing. Hollow and
// gradient are both switched on so that neither way of painting slips through.
TEST(TextDrawing, MeasuringAnArcTextLeavesThePixels)
{
    for (TTextTypes type : {ttArcUp, ttArcDn}) {
        QImage image = filledImage(400, 400, kBackground);
        const QImage before = image;
        TTextItem item = textItem(sjis("円弧の文字"), type, 120, type == ttArcUp ? 100 : 300);
        item.ZeroX = item.ZeroY = 200;
        item.TextStyle.include(tsScan);
        item.TextStyle.include(tsGrad);
        item.PenWidth = 3;
        {
            Canvas canvas(&image, 96);
            DrawTextItem(item, canvas, false);
        }
        // Shows that the measuring did take place; unchanged pixels alone would also result from a
        // call that did nothing.
        EXPECT_NE(item.ArcCache.EndAngle, item.ArcCache.StartAngle);
        EXPECT_EQ(item.ArcCache.StartX, 120);
        EXPECT_EQ(image, before);
    }
}

// The start point is only 5 pixels from the centre, less than the height of a letter, so the inner
// radius is 0 or negative. atan2 of a positive advance and such a radius is at least 90 degrees,
// which makes 180 or more for two letters. The angle stays defined where a division by the radius
// would fail.
TEST(TextDrawing, ArcStepsAtLeastQuarterTurnWhenTheRadiusIsSmallerThanTheLetter)
{
    QImage image = filledImage(100, 100, kBackground);
    Canvas canvas(&image, 96);
    TTextItem item = textItem("AB", ttArcUp, 50, 45);
    item.ZeroX = item.ZeroY = 50;
    DrawTextItem(item, canvas, true);
    EXPECT_LE(item.ArcCache.InnerRadius, 0);
    EXPECT_GE(item.ArcCache.EndAngle - item.ArcCache.StartAngle, 2 * 90);
}

}  // namespace
}  // namespace pendra
