#pragma once
// Texts in the character set of a logical font (the lfCharSet of a Windows font record):
// each set's code page, on a system whose own code page is Japanese (932).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pendra {

// The character sets of font records by the numbers that fonts, metafiles and label files
// hold; a record may hold any other number too.
enum class CharSet : uint8_t {
    Ansi = 0,
    Default = 1,
    Symbol = 2,
    Mac = 77,
    ShiftJis = 128,
    Hangul = 129,
    Johab = 130,
    Gb2312 = 134,
    ChineseBig5 = 136,
    Greek = 161,
    Turkish = 162,
    Vietnamese = 163,
    Hebrew = 177,
    Arabic = 178,
    Baltic = 186,
    Russian = 204,
    Thai = 222,
    EastEurope = 238,
    Oem = 255,
};

// Bytes in the font's character set as Unicode; bytes that cannot be converted become
// U+FFFD. The symbol set is the Symbol font's encoding (Greek letters, mathematical
// signs); the default and OEM sets and unknown ones are the system's code page.
QString decodeCharSet(std::string_view bytes, CharSet charSet);
// Length in bytes of the character that starts at `pos`: 2 for a lead byte of a
// double-byte code page that has a follower, otherwise 1.
std::size_t charLengthIn(std::string_view bytes, std::size_t pos, CharSet charSet);
// UTF-16 text drawn in a symbol font: its characters U+0020-U+00FF and their private-use
// forms U+F020-U+F0FF are the Symbol encoding's.
QString symbolTextToUnicode(const QString& text);

}  // namespace pendra
