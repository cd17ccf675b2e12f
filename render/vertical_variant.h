#pragma once
// Vertical-variant fonts: a face named with a leading "@" is a CJK face whose glyphs are
// meant to be drawn turned by 270° (text running downward). Here the face without "@" is
// used and each character is drawn as such a font shows it: the character cell turned 90°
// clockwise about its top-left reference point (so it extends to the left of that point),
// half-width characters turned with it, full-width characters upright inside it in their
// vertical forms where the face has them (the OpenType `vert`/`vrt2` substitutions, looked
// up with HarfBuzz): brackets, dashes and the long vowel mark turned, small kana and
// punctuation moved towards the upper right.
#include "platform/canvas.h"
#include "render/text_characters.h"

#include <QPointF>
#include <QRawFont>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pendra {

bool IsVerticalVariantName(std::string_view faceName);

// How a full-width character appears in vertical text in a given face.
struct VerticalForm {
    enum Kind { Upright, Turned, Moved } kind = Upright;
    QPointF offset;  // Moved: where the vertical glyph sits relative to the upright one, in pixels
    uint32_t glyph = 0;  // the vertical glyph's index in the face, 0 where it has none
};

// The vertical forms of one face at one size.
class VerticalForms {
public:
    explicit VerticalForms(const QFont& font);
    ~VerticalForms();
    VerticalForms(const VerticalForms&) = delete;
    VerticalForms& operator=(const VerticalForms&) = delete;
    VerticalForm of(char32_t ch);

private:
    QRawFont raw_;
    struct HarfBuzz;
    std::unique_ptr<HarfBuzz> hb_;
    std::unordered_map<char32_t, VerticalForm> known_;
};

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
    std::unique_ptr<VerticalForms> forms_;
};

}  // namespace pendra
