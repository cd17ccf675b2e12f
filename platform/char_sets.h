#pragma once
// Texts in the character set of a logical font (the lfCharSet of a Windows font record):
// each set's code page, on a system whose own code page is Japanese (932).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pendra {

constexpr uint8_t kAnsiCharSet = 0, kDefaultCharSet = 1, kSymbolCharSet = 2;

// Bytes in the font's character set as Unicode; bytes that cannot be converted become
// U+FFFD. The symbol set is the Symbol font's encoding (Greek letters, mathematical
// signs); the default and OEM sets and unknown ones are the system's code page.
QString decodeCharSet(std::string_view bytes, uint8_t charSet);
// Length in bytes of the character that starts at `pos`: 2 for a lead byte of a
// double-byte code page that has a follower, otherwise 1.
std::size_t charLengthIn(std::string_view bytes, std::size_t pos, uint8_t charSet);
// UTF-16 text drawn in a symbol font: its characters U+0020-U+00FF and their private-use
// forms U+F020-U+F0FF are the Symbol encoding's.
QString symbolTextToUnicode(const QString& text);

}  // namespace pendra
