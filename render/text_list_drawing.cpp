#include "render/text_list_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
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
    const int x0 = out.variant ? item.Left + w : item.Left;
    int y = item.Top;
    for (const std::string& line : item.Lines) {
        if (y + lineHeight > item.Top + item.Height)
            return;
        int x = x0;
        for (const TextCharacter& ch : TextCharacters(line)) {
            const int cw = canvas.textWidth(ch.text);
            if (x + cw > item.Left + item.Width)
                break;
            out.draw(x, y, ch);
            x += cw + item.CharPich;
        }
        y += lineHeight + item.LinePich;
    }
}

void layOutVertical(const TTextListItem& item, Writer& out, int w)
{
    Canvas& canvas = out.canvas;
    const int lineHeight = canvas.textHeight(kLineProbe);
    int x = out.variant ? item.Left + item.Width : item.Left + item.Width - w;
    for (const std::string& line : item.Lines) {
        if (x - w < item.Left)
            return;
        int y = item.Top;
        for (const TextCharacter& ch : TextCharacters(line)) {
            if (y + lineHeight > item.Top + item.Height)
                break;
            if (ch.twoByte)
                out.draw(x, y, ch);
            else
                out.draw(x + (w - canvas.textWidth(ch.text)) / 2, y, ch);
            y += canvas.textHeight(ch.text) + item.CharPich;
        }
        x -= w + item.CharPich;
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
    if (IsVerticalVariantName(item.Font.Name))
        out.variant.emplace(canvas, item.Font.Name, style.contains(fsBold), style.contains(fsItalic),
                            style.contains(fsUnderline), style.contains(fsStrikeOut));
    const int w = canvas.textWidth(kFullWidthProbe);
    if (item.Vertical)
        layOutVertical(item, out, w);
    else
        layOutHorizontal(item, out, w);
}

}  // namespace pendra
