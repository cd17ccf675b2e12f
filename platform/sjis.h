#pragma once
// Shift-JIS (code page 932) texts: the model and every file hold CP932 bytes; they become
// Unicode only at the user interface and in JSON output.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pendra {

// Bytes that cannot be converted become U+FFFD.
QString sjisToUnicode(std::string_view cp932);
// Characters that CP932 lacks become '?'.
std::string unicodeToSjis(const QString& text);
// The characters of a text that CP932 lacks, each once, in the order they first appear;
// empty when the whole text can be stored.
QString charactersOutsideSjis(const QString& text);
// A name from a file for a message: its characters as they are, and every byte that is no
// printable character (a control byte, a byte that CP932 does not map) as \xNN, so that
// nothing of it is lost or cut.
QString sjisToPrintable(std::string_view cp932);

// Lead bytes of a two-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Length in bytes of the character that starts at `pos`: 2 for a lead byte that has a
// follower, otherwise 1.
std::size_t charLengthAt(std::string_view text, std::size_t pos);
// The characters of a CP932 text in order, each as its one or two bytes.
std::vector<std::string> splitCharacters(std::string_view text);
// Cuts a text to at most 255 bytes without splitting a two-byte character.
std::string toShortString(std::string_view text);

}  // namespace pendra
