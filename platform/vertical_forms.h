#pragma once
// The vertical forms of a face: the glyphs that its OpenType `vert` and `vrt2`
// substitutions put in place of full-width characters in vertical text (brackets, dashes
// and the long vowel mark turned, small kana and punctuation moved towards the upper
// right), looked up with HarfBuzz over the very font file Qt resolved, so that the glyph
// numbers are those of its glyph runs.
#include <QRawFont>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace pendra {

class VerticalForms {
public:
    explicit VerticalForms(const QRawFont& font);
    ~VerticalForms();
    VerticalForms(const VerticalForms&) = delete;
    VerticalForms& operator=(const VerticalForms&) = delete;

    // The glyph of `ch` in vertical text; 0 where the face has no form of it other than
    // the upright one (or no glyph at all).
    uint32_t glyph(char32_t ch);

private:
    QRawFont raw_;
    struct HarfBuzz;
    std::unique_ptr<HarfBuzz> hb_;
    std::unordered_map<char32_t, uint32_t> known_;
};

}  // namespace pendra
