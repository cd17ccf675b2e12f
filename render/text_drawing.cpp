/*
 * Draws a text item in one of four arrangements and works out its extent in the same pass.
 * DrawTextItem clears the item's size, splits the text into characters and hands both to a
 * straight or an arc routine, which draws one character at a time and moves on by what the canvas
 * measures for it. The straight routines add up Width and Height in the item, while the arc
 * routine leaves those at zero and fills ArcCache instead. Measuring depends on the font the
 * canvas holds, so the font is set before the first character.
 */
#include "render/text_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
#include "render/label_units.h"
#include "raster/raster.h"
#include "render/text_characters.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pendra {

namespace {

// Radians to whole degrees and back, with the constants multiplied as the layout fixes them.
int32_t degrees(long double radians) { return TruncBounded(radians * 180 * 0.3183098861837907L); }
long double radians(int32_t degrees) { return degrees * 3.141592653589793L * 0.005555555555555556L; }
int32_t arcTan2Degrees(long double y, long double x) { return degrees(atan2l(y, x)); }

// One character at (x, y) in the canvas font and font colour; a hollow one is its outline
// stroked with the pen, which takes the font colour first.
void drawChar(Canvas& canvas, int x, int y, const QString& ch, bool hollow)
{
    if (!hollow) {
        canvas.textOut(x, y, ch);
        return;
    }
    // The pen follows the font colour for each character, so that a gradient also reaches hollow
    // text.
    canvas.setPenColor(canvas.fontColor());
    canvas.beginPath();
    canvas.textOut(x, y, ch);
    canvas.endPath();
    canvas.strokePath();
}

// Gradient and hollow styles are not part of the font; the drawing routines handle them.
FontSpec itemFont(const TTextItem& item)
{
    const TTextStyles s = item.TextStyle;
    return FontSpec{item.FontName, item.FontSize, s.contains(tsBold), s.contains(tsItalic),
                    s.contains(tsUnderLine), s.contains(tsStrikeOut)};
}

// The colour of character k. The fraction is k / count, so four characters take 0, 0.25, 0.5 and
// 0.75 and the last stops short of E_Color. An empty text never divides by zero, because the loops
// then make no call.
struct CharColors {
    const TTextItem& item;
    int count;
    Color at(int k) const
    {
        return item.TextStyle.contains(tsGrad)
                   ? InterpolateColor(item.S_Color, item.E_Color, static_cast<double>(k) / count)
                   : item.S_Color;
    }
};

void setUpLinear(const TTextItem& item, Canvas& canvas)
{
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontColor(item.S_Color);
    if (item.TextStyle.contains(tsScan))
        canvas.setPen(item.S_Color, item.PenWidth, PenStyle::Solid, PenMode::Copy);
    canvas.setFont(itemFont(item));
}

void drawHorizontal(TTextItem& item, Canvas& canvas, const std::vector<TextCharacter>& chars)
{
    setUpLinear(item, canvas);
    const CharColors colors{item, static_cast<int>(chars.size())};
    const bool hollow = item.TextStyle.contains(tsScan);
    int x = Bounded(item.Left);
    for (size_t k = 0; k < chars.size(); ++k) {
        canvas.setFontColor(colors.at(static_cast<int>(k)));
        drawChar(canvas, x, Bounded(item.Top), chars[k].text, hollow);
        const int w = canvas.textWidth(chars[k].text);
        // Summed in 64 bits so that the addition cannot wrap before Bounded sees it.
        item.Width = Bounded(int64_t{item.Width} + w + item.TextPich);
        x = Bounded(int64_t{x} + w + item.TextPich);
    }
    // The loop adds the pitch after the last character too. Widths 10 and 12 with pitch 2 give 26,
    // and this brings it to 24; an empty text must stay at 0.
    if (!chars.empty())
        item.Width = Bounded(int64_t{item.Width} - item.TextPich);
    item.Height = canvas.textHeight(item.Text);
}

void drawVertical(TTextItem& item, Canvas& canvas, const std::vector<TextCharacter>& chars)
{
    setUpLinear(item, canvas);
    const CharColors colors{item, static_cast<int>(chars.size())};
    const bool hollow = item.TextStyle.contains(tsScan);
    int y = Bounded(item.Top);
    for (size_t k = 0; k < chars.size(); ++k) {
        canvas.setFontColor(colors.at(static_cast<int>(k)));
        drawChar(canvas, Bounded(item.Left), y, chars[k].text, hollow);
        const int h = canvas.textHeight(chars[k].text);
        item.Height = Bounded(int64_t{item.Height} + h + item.TextPich);
        y = Bounded(int64_t{y} + h + item.TextPich);
        // Characters share a left edge, so the widest one sets the width.
        item.Width = std::max(item.Width, canvas.textWidth(chars[k].text));
    }
    if (!chars.empty())
        item.Height = Bounded(int64_t{item.Height} - item.TextPich);
}

// Both arc arrangements; `up` runs clockwise over the top, otherwise counter-clockwise
// along the bottom with the characters' tops on the circle.
void drawArc(TTextItem& item, Canvas& canvas, bool paint, const std::vector<TextCharacter>& chars, bool up)
{
    const TTextStyles style = item.TextStyle;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont(itemFont(item));
    LogFont record;
    // Measured in the item font just set, so that the turned fonts keep its height.
    record.height = canvas.textHeight(QStringLiteral("H"));
    record.weight = style.contains(tsBold) ? 700 : 0;
    record.italic = style.contains(tsItalic);
    record.underline = style.contains(tsUnderLine);
    record.strikeOut = style.contains(tsStrikeOut);
    record.charSet = CharSet::Default;
    record.quality = 2;
    record.faceName = item.FontName;
    const bool hollow = style.contains(tsScan);
    if (hollow && paint)
        canvas.setPen(item.S_Color, item.PenWidth, PenStyle::Solid, PenMode::Copy);
    canvas.setFontColor(item.S_Color);

    const long double dx = int64_t{item.Left} - item.ZeroX, dy = int64_t{item.Top} - item.ZeroY;
    const int32_t R = TruncBounded(std::sqrt(dx * dx + dy * dy));
    const int32_t Hh = record.height;
    auto& arc = item.ArcCache;
    // The start point lies on the outer circle going up and on the inner one going down. With R =
    // 50 and height 12 the radii are 50 and 38, or 62 and 50.
    arc.OuterRadius = up ? R : Bounded(int64_t{R} + Hh);
    arc.InnerRadius = up ? Bounded(int64_t{R} - Hh) : R;
    int32_t theta = ArcAngle(item, item.Left, item.Top);
    arc.StartAngle = theta;
    arc.StartX = item.Left;
    arc.StartY = item.Top;

    const CharColors colors{item, static_cast<int>(chars.size())};
    const int32_t stepRadius = arc.InnerRadius;
    int32_t x = Bounded(item.Left), y = Bounded(item.Top);
    for (size_t k = 0; k < chars.size(); ++k) {
        // The canvas holds the item font or the previous character's turned copy of the
        // same height; both give the same advance.
        const int32_t adv = Bounded(int64_t{canvas.textWidth(chars[k].text)} + item.TextPich);
        if (style.contains(tsGrad) && paint)
            canvas.setFontColor(colors.at(static_cast<int>(k)));
        // Tenths of a degree, with the arguments swapped so that the angle is taken from the
        // vertical. At the top of the circle it is 1800 - 1800 = 0, at the bottom 0, so both stand
        // upright there.
        record.escapement = arcTan2Degrees(int64_t{x} - item.ZeroX, int64_t{y} - item.ZeroY) * 10 - (up ? 1800 : 0);
        canvas.setLogFont(record);
        if (paint)
            drawChar(canvas, x, y, chars[k].text, hollow);
        // The advance is laid off on the inner circle, where turned characters come closest: 10 at
        // radius 38 gives 14 degrees.
        const int32_t delta = arcTan2Degrees(adv, stepRadius);
        theta = Bounded(up ? int64_t{theta} + delta : int64_t{theta} - delta);
        // Each place is computed afresh from the centre and the angle, so pixel truncation does
        // not add up along the arc.
        x = Bounded(int64_t{item.ZeroX} - TruncBounded(cosl(radians(theta)) * R));
        y = Bounded(int64_t{item.ZeroY} - TruncBounded(sinl(radians(theta)) * R));
        arc.EndX = x;
        arc.EndY = y;
        arc.EndAngle = theta;
    }
}

}  // namespace

// Zero lies left of the centre, 90 above, 180 to the right and -90 below, matching the signs
// drawArc uses to turn an angle back into a point.
int32_t ArcAngle(const TTextItem& item, int64_t x, int64_t y)
{
    return arcTan2Degrees(item.ZeroY - y, item.ZeroX - x);
}

void DrawTextItem(TTextItem& item, Canvas& canvas, bool paint)
{
    item.Width = 0;
    item.Height = 0;
    const std::vector<TextCharacter> chars = TextCharacters(item.Text);
    switch (item.TextType) {
    case ttHorizone: drawHorizontal(item, canvas, chars); break;
    case ttVertical: drawVertical(item, canvas, chars); break;
    case ttArcUp: drawArc(item, canvas, paint, chars, true); break;
    case ttArcDn: drawArc(item, canvas, paint, chars, false); break;
    }
}

}  // namespace pendra
