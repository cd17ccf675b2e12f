#pragma once
// The glyphs of the text editor's marks, drawn in the shipped gothic face at a size that
// fits a full-width cell: ">" for a tab, "↓" for a line end, "·" for a space, "□" for a
// full-width space, the letter of its value plus 64 for a control character ("A" for
// 0x01), "←" for the end of the text.
#include <QFont>
#include <QString>

namespace pendra {

enum class EditMarkKind { LineEnd, Control, FullWidthSpace, Space, Tab, EndOfText };

// The mark of a character, or none for a character that shows itself.
bool EditMarkOfCharacter(char16_t ch, EditMarkKind& kind);
QString EditMarkGlyph(EditMarkKind kind, char16_t ch = 0);
// Where the mark stands, from the top-left corner of its character's cell.
QPoint EditMarkOffset(EditMarkKind kind);
// The face for a control's font whose full-width square is `squareWidth` pixels wide.
QFont EditMarkFont(int squareWidth);

}  // namespace pendra
