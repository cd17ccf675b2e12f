#include "platform/sjis.h"

#include <gtest/gtest.h>

using namespace pendra;

TEST(Sjis, RoundTripsKanaKanjiAndHalfWidthKatakana)
{
    // Each pair is tested both ways. Half-width katakana take one byte each, so the first text has
    // seven characters and seven bytes.
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"ﾍﾞｰｽﾚｲﾔ", "\xCD\xDE\xB0\xBD\xDA\xB2\xD4"},
        {"ひらがな", "\x82\xD0\x82\xE7\x82\xAA\x82\xC8"},
        {"名称未設定", "\x96\xBC\x8F\xCC\x96\xA2\x90\xDD\x92\xE8"},
        {"２色ｸﾞﾗﾃﾞｰｼｮﾝ：水平", "\x82\x51\x90\x46\xB8\xDE\xD7\xC3\xDE\xB0\xBC\xAE\xDD\x81\x46\x90\x85\x95\xBD"},
        {"ＭＳ Ｐゴシック", "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(unicodeToSjis(text), c.cp932) << c.utf8;
        EXPECT_EQ(sjisToUnicode(c.cp932), text) << c.utf8;
    }
}

TEST(Sjis, UnconvertibleInputIsReplacedNotLost)
{
    // The emoji is two UTF-16 units but gives a single question mark.
    EXPECT_EQ(unicodeToSjis(QString::fromUtf8("a😀b")), "a?b");
    EXPECT_EQ(sjisToUnicode("a\x80" "b"), QString::fromUtf8("a\xEF\xBF\xBD" "b"));
    // A text cut after a lead byte leaves nothing behind for the next one.
    EXPECT_EQ(sjisToUnicode("a\x82"), QString::fromUtf8("a\xEF\xBF\xBD"));
    // If the 0x82 of the cut text were remembered, it would pair with this call's first byte and
    // spoil the character. The two lines after this make the same check for encoding.
    EXPECT_EQ(sjisToUnicode("\x82\xA0"), QString::fromUtf8("あ"));
    EXPECT_EQ(unicodeToSjis(QString::fromUtf8("😀")), "?");
    EXPECT_EQ(unicodeToSjis(QString::fromUtf8("あ")), "\x82\xA0");
}

// What an entry must refuse: the characters CP932 lacks, each once, whole; the look-alikes
// it maps (the wave dash, the minus sign) are stored.
TEST(Sjis, CharactersOutsideShiftJisAreNamedOnce)
{
    EXPECT_EQ(charactersOutsideSjis(QString::fromUtf8("𠮷野家😀と𠮷")), QString::fromUtf8("𠮷😀"));
    EXPECT_EQ(charactersOutsideSjis(QString::fromUtf8("A€B")), QString::fromUtf8("€"));
    EXPECT_TRUE(charactersOutsideSjis(QString::fromUtf8("ﾍﾞｰｽ 漢字〜−①髙?\t\r\n")).isEmpty());
}

// Names from files in messages: text as text, every other byte escaped, nothing cut.
TEST(Sjis, PrintableNamesEscapeWhatIsNoCharacter)
{
    // The case with a zero byte passes its length, 7, because the string would otherwise end at
    // the zero.
    struct Case {
        std::string cp932;
        const char* shown;
    };
    const Case cases[] = {
        {"PenWidth", "PenWidth"},
        {"\x90\x46\x96\xBC", "色名"},
        {"\xCD\xDE\xB0\xBD", "ﾍﾞｰｽ"},
        {std::string("Col\0our", 7), "Col\\x00our"},
        {"a\tb\x7F", "a\\x09b\\x7F"},
        {"a\x80" "b", "a\\x80b"},
        {"\x82", "\\x82"},  // a lead byte without its follower
    };
    for (const Case& c : cases)
        EXPECT_EQ(sjisToPrintable(c.cp932), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(Sjis, CharacterWalkPairsLeadBytesWithFollowers)
{
    // "Aあｱ" then a lead byte with no follower at the end.
    std::string mixed = "A\x82\xA0\xB1\x93";
    // Five bytes give four characters, as only 0x82 has a follower to pair with.
    auto chars = splitCharacters(mixed);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0], "A");
    EXPECT_EQ(chars[1], "\x82\xA0");
    EXPECT_EQ(chars[2], "\xB1");
    EXPECT_EQ(chars[3], "\x93");
    // These are the edges of the two lead ranges, 0x81 to 0x9F and 0xE0 to 0xFC; half-width
    // katakana lie between them.
    EXPECT_TRUE(isLeadByte(0x81));
    EXPECT_TRUE(isLeadByte(0x9F));
    EXPECT_TRUE(isLeadByte(0xE0));
    EXPECT_TRUE(isLeadByte(0xFC));
    EXPECT_FALSE(isLeadByte(0xA0));
    EXPECT_FALSE(isLeadByte(0xDF));
    EXPECT_FALSE(isLeadByte(0xFD));
}

TEST(Sjis, ShortStringCutKeepsTwoByteCharactersWhole)
{
    // The text is 256 bytes long, one over the limit of 255. Cutting at 255 would keep the lead
    // byte alone, so the whole character goes and 254 remain.
    std::string s = std::string(254, 'a') + "\x82\xA0";
    EXPECT_EQ(toShortString(s).size(), 254u);
    EXPECT_EQ(toShortString(std::string(300, 'b')).size(), 255u);
}
