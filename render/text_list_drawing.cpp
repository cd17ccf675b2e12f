/*
 * Lays the lines of a text into the item's box and leaves out what would cross its edges.
 * DrawTextListItem sets font, colour and brush, then builds the Writer, whose vertical variant
 * puts a turned font on the canvas. One of two layouts then walks the lines, measuring with the
 * canvas and drawing through the Writer. The layouts look at the variant only to choose where they
 * start.
 */
#include "render/text_list_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
#include "render/label_units.h"
#include "render/text_characters.h"
#include "render/vertical_variant.h"

#include <optional>

namespace pendra {

namespace {

const QString kFullWidthProbe = QStringLiteral("\u3042");  // "あ"
const QString kLineProbe = QStringLiteral("A");

// Draws through the turned font when the face is a vertical variant, plainly otherwise.
struct Writer {
    Canvas& canvas;
    std::optional<VerticalVariantFont> variant;
    void draw(int x, int y, const TextCharacter& ch)
    {
        if (variant)
            variant->draw(x, y, ch);
        else
            canvas.textOut(x, y, ch.text);
    }
};

void layOutHorizontal(const TTextListItem& item, Writer& out, int w)
{
    Canvas& canvas = out.canvas;
    const int lineHeight = canvas.textHeight(kLineProbe);
    const int right = Bounded(int64_t{item.Left} + item.Width), bottom = Bounded(int64_t{item.Top} + item.Height);
    // The turned font draws its cell to the left of x, so the start moves right by one full-width
    // character to stay inside the box.
    const int x0 = Bounded(out.variant ? int64_t{item.Left} + w : item.Left);
    int y = Bounded(item.Top);
    for (const std::string& line : item.Lines) {
        // A line that ends exactly on the bottom edge still fits. With a box height of 40, a line
        // height of 20 and a LinePich of 5, the second line would end at 45, so only the first is
        // drawn.
        if (Bounded(int64_t{y} + lineHeight) > bottom)
            return;
        int x = x0;
        for (const TextCharacter& ch : TextCharacters(line)) {
            const int cw = canvas.textWidth(ch.text);
            // Ends this line only; the next one starts again at x0.
            if (Bounded(int64_t{x} + cw) > right)
                break;
            out.draw(x, y, ch);
            x = Bounded(int64_t{x} + cw + item.CharPich);
        }
        y = Bounded(int64_t{y} + lineHeight + item.LinePich);
    }
}

void layOutVertical(const TTextListItem& item, Writer& out, int w)
{
    Canvas& canvas = out.canvas;
    const int lineHeight = canvas.textHeight(kLineProbe);
    const int right = Bounded(int64_t{item.Left} + item.Width), bottom = Bounded(int64_t{item.Top} + item.Height);
    // With a variant x is the right edge of the column, otherwise its left edge.
    int x = out.variant ? right : Bounded(int64_t{right} - w);
    for (const std::string& line : item.Lines) {
        if (Bounded(int64_t{x} - w) < Bounded(item.Left))
            return;
        int y = Bounded(item.Top);
        for (const TextCharacter& ch : TextCharacters(line)) {
            if (Bounded(int64_t{y} + lineHeight) > bottom)
                break;
            if (ch.twoByte)
                out.draw(x, y, ch);
            else
                out.draw(Bounded(int64_t{x} + (w - canvas.textWidth(ch.text)) / 2), y, ch);
            y = Bounded(int64_t{y} + canvas.textHeight(ch.text) + item.CharPich);
        }
        x = Bounded(int64_t{x} - w - item.CharPich);
    }
}

}  // namespace

void DrawTextListItem(const TTextListItem& item, Canvas& canvas)
{
    if (item.Lines.empty())  // the joined text ends every line with a line break
        return;
    const TFontStyles style = item.Font.Style;
    canvas.setFontPixelHeight(item.Font.Name, item.Font.Height, style.contains(fsBold), style.contains(fsItalic),
                              style.contains(fsUnderline), style.contains(fsStrikeOut));
    canvas.setFontColor(item.Font.Color);
    canvas.setBrushStyle(BrushStyle::Clear);
    Writer out{canvas, std::nullopt};
    // The canvas font must be set before this, because the variant takes its height from it.
    if (IsVerticalVariantName(item.Font.Name))
        out.variant.emplace(canvas, item.Font.Name, style.contains(fsBold), style.contains(fsItalic),
                            style.contains(fsUnderline), style.contains(fsStrikeOut));
    // Measured after the variant is in place, so that w comes from the font the layouts draw with.
    const int w = canvas.textWidth(kFullWidthProbe);
    if (item.Vertical)
        layOutVertical(item, out, w);
    else
        layOutHorizontal(item, out, w);
}

}  // namespace pendra
