#pragma once
// Vertical-variant fonts: a face named with a leading "@" is a CJK face whose glyphs are
// meant to be drawn turned by 270° (text running downward). Here the face without "@" is
// used and each character is drawn as such a font shows it: the character cell turned 90°
// clockwise about its top-left reference point (so it extends to the left of that point),
// half-width characters turned with it, full-width characters upright inside it in their
// vertical forms where the face has them (brackets, dashes and the long vowel mark
// turned, small kana and punctuation moved towards the upper right).
#include "platform/canvas.h"
#include "render/text_characters.h"

#include <string>
#include <string_view>

namespace pendra {

bool IsVerticalVariantName(std::string_view faceName);

class VerticalVariantFont {
public:
    // The turned copy of the canvas's current font named `faceName` (with its "@"): cell
    // height that of "H", escapement and orientation 2700. Selects it into the canvas.
    VerticalVariantFont(Canvas& canvas, const std::string& faceName, bool bold, bool italic, bool underline,
                        bool strikeOut);
    // Draws one character with its turned cell's reference point at (x, y).
    void draw(int x, int y, const TextCharacter& ch);

private:
    Canvas& canvas_;
    LogFont turned_;
    LogFont upright_;
};

}  // namespace pendra
