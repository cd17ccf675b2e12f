// Texts in the character sets of logical fonts.
#include "platform/char_sets.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

TEST(CharSets, EachSetDecodesThroughItsCodePage)
{
    struct Case {
        CharSet charSet;
        std::string_view bytes;
        const char16_t* expected;
    };
    using C = CharSet;
    const Case cases[] = {
        {C::Ansi, "Caf\xE9 \x80", u"Café €"},
        {C::Default, "\x93\xFA\x96\x7B\xB1", u"日本ｱ"},
        {C::ShiftJis, "\x93\xFA\x96\x7B", u"日本"},
        {C::Symbol, "abpS\xB3\xA3\xD6\xE5\xF2", u"αβπΣ≥≤√∑∫"},
        {C::Symbol, "\x7F\xF0", u"\xFFFD\xFFFD"},  // no character there
        {C::Gb2312, "\xC8\xD5\xB1\xBE\xD5\x5A", u"日本語"},
        {C::ChineseBig5, "\xA4\xE9\xA5\xBB", u"日本"},
        {C::Hangul, "\xC7\xD1\xB1\xB9", u"한국"},
        {C::Greek, "\xE1\xE2\xE3", u"αβγ"},
        {C::Russian, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
        {C::EastEurope, "\xB9\xE6", u"ąć"},
        {C::Hebrew, "\xF9\xEC", u"של"},
        {C::Thai, "\xA1", u"ก"},
        {C::Mac, "\x8E", u"é"},
        {C::Oem, "\x82\xA0", u"あ"},  // the system's code page
        {C{3}, "\x82\xA0", u"あ"},    // an unknown set too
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
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, CharSet::Gb2312), 2u);
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, CharSet::ChineseBig5), 2u);
    EXPECT_EQ(charLengthIn("\xC8\xD5", 0, CharSet::ShiftJis), 1u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, CharSet::ShiftJis), 2u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, CharSet::Ansi), 1u);
    EXPECT_EQ(charLengthIn("\x81\x40", 0, CharSet::Symbol), 1u);
    EXPECT_EQ(charLengthIn("a\x81", 1, CharSet::Gb2312), 1u);
}

TEST(CharSets, SymbolFontTextInUnicodeIsTheSymbolEncoding)
{
    const QString text = QStringLiteral("ab") + QChar(0xF070) + QChar(0xF0B3) + QStringLiteral("\n日");
    EXPECT_EQ(symbolTextToUnicode(text), QStringLiteral("αβπ≥\n日"));
}

}  // namespace
}  // namespace pendra
