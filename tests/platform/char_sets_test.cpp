// Texts in the character sets of logical fonts.
#include "platform/char_sets.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

TEST(CharSets, EachSetDecodesThroughItsCodePage)
{
    struct Case {
        uint8_t charSet;
        std::string_view bytes;
        const char16_t* expected;
    };
    const Case cases[] = {
        {kAnsiCharSet, "Caf\xE9 \x80", u"Café €"},
        {kDefaultCharSet, "\x93\xFA\x96\x7B\xB1", u"日本ｱ"},
        {128, "\x93\xFA\x96\x7B", u"日本"},
        {kSymbolCharSet, "abpS\xB3\xA3\xD6\xE5\xF2", u"αβπΣ≥≤√∑∫"},
        {kSymbolCharSet, "\x7F\xF0", u"\xFFFD\xFFFD"},  // no character there
        {134, "\xC8\xD5\xB1\xBE\xD5\x5A", u"日本語"},
        {136, "\xA4\xE9\xA5\xBB", u"日本"},
        {129, "\xC7\xD1\xB1\xB9", u"한국"},
        {161, "\xE1\xE2\xE3", u"αβγ"},
        {204, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
        {238, "\xB9\xE6", u"ąć"},
        {177, "\xF9\xEC", u"של"},
        {222, "\xA1", u"ก"},
        {77, "\x8E", u"é"},
        {255, "\x82\xA0", u"あ"},  // OEM: the system's code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.charSet));
        EXPECT_EQ(decodeCharSet(c.bytes, c.charSet), QString::fromUtf16(c.expected));
    }
}

TEST(CharSets, DoubleByteSetsHaveTheirOwnLeadBytes)
{
    // 0xC8 leads in GB2312 and Big5 but is a half-width katakana in Shift-JIS; 0x81 leads
    // in all three; single-byte sets and a lead byte at the end take one byte.
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, 134), 2u);
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, 136), 2u);
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, 128), 1u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, 128), 2u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, kAnsiCharSet), 1u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, kSymbolCharSet), 1u);
    EXPECT_EQ(charLengthIn("a\x81", 1, 134), 1u);
}

TEST(CharSets, SymbolFontTextInUnicodeIsTheSymbolEncoding)
{
    const QString text = QStringLiteral("ab") + QChar(0xF070) + QChar(0xF0B3) + QStringLiteral("\n日");
    EXPECT_EQ(symbolTextToUnicode(text), QStringLiteral("αβπ≥\n日"));
}

}  // namespace
}  // namespace pendra
