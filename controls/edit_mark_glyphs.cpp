/*
 * Maps characters to editor marks, and marks to the glyph, offset and font they are drawn with.
 * The functions keep no state.
 */
#include "controls/edit_mark_glyphs.h"

#include <QPoint>

namespace pendra {

bool EditMarkOfCharacter(char16_t ch, EditMarkKind& kind)
{
    // Tab has to be tested before the control range, which would otherwise take it, as its value
    // is 9. For a character without a mark, kind stays untouched.
    if (ch == u'\t')
        kind = EditMarkKind::Tab;
    else if (ch == u' ')
        kind = EditMarkKind::Space;
    else if (ch == 0x3000)
        kind = EditMarkKind::FullWidthSpace;
    else if (ch < 0x20)
        kind = EditMarkKind::Control;
    else
        return false;
    return true;
}

QString EditMarkGlyph(EditMarkKind kind, char16_t ch)
{
    switch (kind) {
    case EditMarkKind::LineEnd:
        return QStringLiteral(u"↓");
    case EditMarkKind::Control:
        // For example, 0x1B becomes 0x5B, which is "[".
        return QString(QChar(static_cast<char16_t>(ch + 64)));
    case EditMarkKind::FullWidthSpace:
        return QStringLiteral(u"□");
    case EditMarkKind::Space:
        return QStringLiteral(u"·");
    case EditMarkKind::Tab:
        return QStringLiteral(">");
    case EditMarkKind::EndOfText:
        return QStringLiteral(u"←");
    }
    return {};
}

QPoint EditMarkOffset(EditMarkKind kind)
{
    switch (kind) {
    case EditMarkKind::LineEnd:
    case EditMarkKind::Space:
        return {1, 2};
    case EditMarkKind::FullWidthSpace:
        return {0, 1};
    default:
        return {1, 1};
    }
}

QFont EditMarkFont(int squareWidth)
{
    QFont font(QStringLiteral("IPAGothic"));
    // A square of 16 gives 14 pixels. QFont needs a pixel size above zero, hence the lower limit
    // of 1.
    font.setPixelSize(std::max(1, squareWidth - 2));
    return font;
}

}  // namespace pendra
