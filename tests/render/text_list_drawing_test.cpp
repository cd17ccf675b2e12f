/*
 * Checks where multi-line texts place their characters, in rows and in columns, and when they
 * leave some out. For layout, drawItem renders the item through DrawTextListItem, while
 * drawExpected puts single characters at positions worked out by the test, and the two images must
 * be identical. These positions come from metricsOf and textWidth, which measure in the item's
 * font, so Font has to be set before they are called. For the vertical variant fonts, the tests
 * look at the shape and place of the ink.
 */
#include "document/items.h"
#include "render/text_list_drawing.h"
#include "render/vertical_variant.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::filledImage;
using test::sjis;

constexpr Color kBackground = clWhite;

// CharPich and LinePich keep their defaults; a test that needs gaps assigns them itself.
TTextListItem listItem(std::vector<std::string> lines, int left, int top, int width, int height)
{
    TTextListItem item;
    item.Lines = std::move(lines);
    item.Font.Name = "IPAGothic";
    item.Font.Height = -20;
    item.Font.Color = clBlack;
    item.Left = left;
    item.Top = top;
    item.Width = width;
    item.Height = height;
    return item;
}

struct Metrics {
    int w;      // width of a full-width character
    int lineH;  // height of "A"
};

Metrics metricsOf(const TTextListItem& item)
{
    // The canvas serves only for measuring, so the size of its image does not matter.
    QImage scratch = filledImage(10, 10);
    Canvas canvas(&scratch, 96);
    canvas.setFontPixelHeight(item.Font.Name, item.Font.Height, false, false, false, false);
    return {canvas.textWidth(sjis("あ")), canvas.textHeight(std::string_view("A"))};
}

QImage drawItem(const TTextListItem& item, int w = 300, int h = 300)
{
    QImage image = filledImage(w, h, kBackground);
    Canvas canvas(&image, 96);
    DrawTextListItem(item, canvas);
    return image;
}

// The same characters drawn one by one at the given positions.
QImage drawExpected(const TTextListItem& item, const std::vector<std::pair<QPoint, std::string>>& chars, int w = 300,
                    int h = 300)
{
    // Uses the size, font and colour of drawItem but none of the list layout, so a difference
    // between the images points to a wrong position or a wrong choice of characters.
    QImage image = filledImage(w, h, kBackground);
    Canvas canvas(&image, 96);
    canvas.setFontPixelHeight(item.Font.Name, item.Font.Height, false, false, false, false);
    canvas.setFontColor(item.Font.Color);
    for (const auto& [p, ch] : chars)
        canvas.textOut(p.x(), p.y(), ch);
    return image;
}

int textWidth(const TTextListItem& item, std::string_view ch)
{
    QImage scratch = filledImage(10, 10);
    Canvas canvas(&scratch, 96);
    canvas.setFontPixelHeight(item.Font.Name, item.Font.Height, false, false, false, false);
    return canvas.textWidth(ch);
}

TEST(TextListDrawing, HorizontalLinesStartAtTheLeftAndAreCutWholeCharacters)
{
    TTextListItem item = listItem({"ABCDEFGHIJ", "KL"}, 10, 20, 0, 0);
    const Metrics m = metricsOf(item);
    const int wa = textWidth(item, "A"), wb = textWidth(item, "B"), wc = textWidth(item, "C");
    item.CharPich = 2;
    item.LinePich = 5;
    // Once "C" is dropped, the rest of the line goes with it. The second line is judged by itself
    // and appears in full.
    item.Width = wa + 2 + wb + 2 + wc - 1;  // "C" does not fit by one pixel
    // Exactly two lines and the one gap between them, without a gap below the last.
    item.Height = 2 * m.lineH + 5;
    const int y2 = 20 + m.lineH + 5;
    EXPECT_EQ(drawItem(item), drawExpected(item, {{{10, 20}, "A"},
                                                  {{10 + wa + 2, 20}, "B"},
                                                  {{10, y2}, "K"},
                                                  {{10 + textWidth(item, "K") + 2, y2}, "L"}}));
}

TEST(TextListDrawing, ALineIsShownOnlyWhenItsWholeHeightFits)
{
    TTextListItem item = listItem({"AB", "CD"}, 0, 0, 200, 0);
    const Metrics m = metricsOf(item);
    // A box of exactly one line height shows the first line and drops the second; one pixel less
    // shows neither.
    item.Height = m.lineH;
    const QImage one = drawItem(item);
    EXPECT_EQ(one, drawExpected(item, {{{0, 0}, "A"}, {{textWidth(item, "A"), 0}, "B"}}));
    item.Height = m.lineH - 1;
    EXPECT_EQ(drawItem(item), filledImage(300, 300, kBackground));
}

TEST(TextListDrawing, EmptyLinesDrawNothing)
{
    // Blank lines and a list without lines are separate cases, and both leave the background as it
    // was.
    EXPECT_EQ(drawItem(listItem({"", ""}, 0, 0, 200, 200)), filledImage(300, 300, kBackground));
    EXPECT_EQ(drawItem(listItem({}, 0, 0, 200, 200)), filledImage(300, 300, kBackground));
}

TEST(TextListDrawing, VerticalColumnsRunRightToLeftWithCentredHalfWidthCharacters)
{
    TTextListItem item = listItem({sjis("あA"), sjis("い")}, 10, 10, 0, 200);
    const Metrics m = metricsOf(item);
    item.Vertical = true;
    item.CharPich = 3;
    // A large value, so that using it for the distance between columns would move the second
    // column visibly.
    item.LinePich = 50;  // not used in columns
    // Room for three columns and one gap although only two are filled: the box has to keep one
    // column's width spare, as the next test shows.
    item.Width = 3 * m.w + 3;
    QImage scratch = filledImage(10, 10);
    Canvas measure(&scratch, 96);
    measure.setFontPixelHeight(item.Font.Name, item.Font.Height, false, false, false, false);
    // The first column touches the right edge and the next lies one width and one CharPich to its
    // left. With w = 20, Width is 63, x1 is 53 and x2 is 30.
    const int x1 = 10 + item.Width - m.w;
    const int ya = 10 + measure.textHeight(sjis("あ")) + 3;
    const int x2 = x1 - m.w - 3;
    EXPECT_EQ(drawItem(item), drawExpected(item, {{{x1, 10}, sjis("あ")},
                                                  {{x1 + (m.w - textWidth(item, "A")) / 2, ya}, "A"},
                                                  {{x2, 10}, sjis("い")}}));
}

TEST(TextListDrawing, VerticalBoxNeedsRoomForOneMoreColumn)
{
    TTextListItem item = listItem({sjis("あ")}, 0, 0, 0, 100);
    const Metrics m = metricsOf(item);
    // One column alone would fit easily, but at one pixel under two widths nothing is drawn. At
    // exactly two widths, the column stands at Width - w = w.
    item.Width = 2 * m.w - 1;
    item.Vertical = true;
    EXPECT_EQ(drawItem(item), filledImage(300, 300, kBackground));
    item.Width = 2 * m.w;
    EXPECT_EQ(drawItem(item), drawExpected(item, {{{m.w, 0}, sjis("あ")}}));
}

TEST(TextListDrawing, VerticalVariantFontDrawsAsVerticalFontsShowText)
{
    enum Shape { Tall, Wide, LowerLeft, UpperRight };
    // Each character is drawn in the upright face and in its "@" variant, with the expected look
    // of the ink for both.
    const struct {
        const char* ch;
        Shape plain, variant;
    } cases[] = {
        {"Ｆ", Tall, Tall},        // full-width: upright
        {"F", Tall, Wide},          // half-width: turned with the cell
        {"ー", Wide, Tall},         // a vertical form that is the glyph turned
        {"「", Tall, Wide},
        {"。", LowerLeft, UpperRight},  // a vertical form moved into the upper right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        // The box ends at x = 200, and characters of 40 pixels make the only column run from 160
        // to 200.
        TTextListItem item = listItem({sjis(c.ch)}, 100, 0, 100, 200);
        item.Font.Height = -40;
        item.Vertical = true;
        for (const bool variant : {false, true}) {
            item.Font.Name = variant ? "@IPAGothic" : "IPAGothic";
            const QRect ink = test::inkBox(drawItem(item), kBackground);
            ASSERT_FALSE(ink.isNull());
            switch (variant ? c.variant : c.plain) {
            case Tall: EXPECT_GT(ink.height(), ink.width()) << variant; break;
            case Wide: EXPECT_GT(ink.width(), ink.height()) << variant; break;
            case LowerLeft:  // in the column's cell (160, 0)-(200, 40)
                // 20 is half a cell: the ink must stay in the left half and, by the next check, in
                // the lower half.
                EXPECT_LT(ink.right(), 200 - 20);
                EXPECT_GT(ink.top(), 20);
                break;
            case UpperRight:
                EXPECT_GT(ink.left(), 200 - 20);
                EXPECT_LT(ink.bottom(), 20);
                break;
            }
        }
    }
}

TEST(TextListDrawing, VerticalVariantFontInHorizontalLayoutStartsOneFullWidthToTheRight)
{
    TTextListItem item = listItem({sjis("あ")}, 10, 10, 200, 200);
    // Measured before the name gets its "@", so w is the width of the upright face.
    const Metrics m = metricsOf(item);
    item.Font.Name = "@IPAGothic";
    const QImage image = drawItem(item);
    // The turned cell extends to the left of its reference point Left + w.
    const QRect ink = test::inkBox(image, kBackground);
    ASSERT_FALSE(ink.isNull());
    // The ink stays between Left and Left + w: the shift of the reference point and the turn of
    // the cell cancel out, and the character appears where the upright face would put it.
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + m.w);
}

}  // namespace
}  // namespace pendra
