#include "render/vertical_variant.h"

namespace pendra {

bool IsVerticalVariantName(std::string_view faceName) { return !faceName.empty() && faceName.front() == '@'; }

VerticalVariantFont::VerticalVariantFont(Canvas& canvas, const std::string& faceName, bool bold, bool italic,
                                         bool underline, bool strikeOut)
    : canvas_(canvas)
{
    turned_.height = canvas.textHeight(QStringLiteral("H"));
    turned_.escapement = 2700;
    turned_.orientation = 2700;
    turned_.weight = bold ? 700 : 0;
    turned_.italic = italic;
    turned_.underline = underline;
    turned_.strikeOut = strikeOut;
    turned_.charSet = CharSet::Default;
    turned_.quality = 2;
    turned_.faceName = IsVerticalVariantName(faceName) ? faceName.substr(1) : faceName;
    upright_ = turned_;
    upright_.escapement = 0;
    upright_.orientation = 0;
    canvas_.setLogFont(turned_);
}

void VerticalVariantFont::draw(int x, int y, const TextCharacter& ch)
{
    const QString& text = ch.text;
    if (!ch.twoByte || text.isEmpty()) {
        canvas_.textOut(x, y, text);
        return;
    }
    // The turned cell spans [x - cell, x) across and [y, y + advance) down; the upright
    // glyph is centred in it, in its vertical form where the face has one.
    const int cell = canvas_.textHeight(text);
    const int advance = canvas_.textWidth(text);
    const int left = x - cell + (cell - advance) / 2, top = y + (advance - cell) / 2;
    canvas_.setLogFont(upright_);
    if (!canvas_.verticalFormOut(left, top, text))
        canvas_.textOut(left, top, text);
    canvas_.setLogFont(turned_);
}

}  // namespace pendra
