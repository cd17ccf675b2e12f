// The line-breaking rules of the text editor: the word-wrap flag arithmetic, the twelve
// punctuation strings and the breaking of lines by the level-2 sets.
#include "controls/line_breaking.h"
#include "controls/word_wrap_option.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <numeric>

namespace pendra {
namespace {

TEST(WordWrapOption, NoFlagsReadAsLevel2AndBreakByNoRule)
{
    // With flags 0 no punctuation bit is set, yet the mode reads as level 2 and its strings are
    // given. The rules still come out switched off, so the mode that is read does not tell whether
    // line breaking applies it.
    TWordWrapOption option;
    EXPECT_EQ(option.flags(), 0);
    EXPECT_EQ(option.punctuationMode(), wbfLevel2);
    EXPECT_EQ(option.leading(), KinsokuLevel2().leading);
    const LineBreakRules rules = option.rules();
    EXPECT_FALSE(rules.kinsoku || rules.wordBreak || rules.overflow);
}

TEST(WordWrapOption, Level2SetsItsBitAndReadsTheLevel2Strings)
{
    TWordWrapOption option;
    QSignalSpy changed(&option, &TWordWrapOption::Changed);
    ASSERT_EQ(option.flags(), 0);
    option.setPunctuationMode(wbfLevel2);
    // The punctuation mode takes one of three bits: 0x80 for level 1, 0x100 for level 2 and 0x200
    // for custom. The mask 0x280 covers the other two, which must stay clear.
    EXPECT_EQ(option.flags() & 0x100, 0x100);
    EXPECT_EQ(option.flags() & 0x280, 0);
    EXPECT_EQ(option.punctuationMode(), wbfLevel2);
    EXPECT_EQ(option.leading(), KinsokuLevel2().leading);
    EXPECT_EQ(option.following(), KinsokuLevel2().following);
    EXPECT_EQ(option.overFlow(), KinsokuLevel2().overflow);
    EXPECT_EQ(option.delimiter(), KinsokuLevel2().delimiter);
    // The mode read as level 2 before the call as well, yet the change is signalled, because the
    // flags went from 0 to 0x100. Setting it again alters no flag and signals nothing.
    EXPECT_EQ(changed.count(), 1);
    option.setPunctuationMode(wbfLevel2);
    EXPECT_EQ(changed.count(), 1);

    option.setPunctuationMode(wbfLevel1);
    // 0x380 is 0x80 | 0x100 | 0x200, so this also shows that the level 2 bit was cleared.
    EXPECT_EQ(option.flags() & 0x380, 0x80);
    EXPECT_EQ(option.leading(), KinsokuLevel1().leading);
    EXPECT_EQ(option.property("PunctuationMode").toInt(), wbfLevel1);
}

TEST(WordWrapOption, Level2IsStricterThanLevel1)
{
    for (QChar c : QStringLiteral(u"ーぁっャ"))
        EXPECT_TRUE(KinsokuLevel2().leading.contains(c) && !KinsokuLevel1().leading.contains(c)) << int(c.unicode());
    // Level 2 has to contain the whole of level 1, for the leading and the following characters
    // alike.
    for (QChar c : KinsokuLevel1().leading)
        EXPECT_TRUE(KinsokuLevel2().leading.contains(c)) << int(c.unicode());
    for (QChar c : KinsokuLevel1().following)
        EXPECT_TRUE(KinsokuLevel2().following.contains(c)) << int(c.unicode());
}

TEST(WordWrapOption, WordWrapModeIsBits4To6AndFirstSetsCustom)
{
    TWordWrapOption option;
    // From flags 0, setting the word-wrap mode also sets the custom bit 0x200. Word wrap is 0x10,
    // word break 0x20 and overflow 0x40.
    option.setWordWrapMode({wbfWordWrap, wbfOverFlow});
    EXPECT_EQ(option.flags(), 0x200 | 0x10 | 0x40);
    EXPECT_EQ(option.punctuationMode(), wbfCustom);
    option.setPunctuationMode(wbfLevel1);
    // Now a punctuation bit is already set, so it stays at 0x80; the new set replaces the old one,
    // which clears 0x10 and 0x40.
    option.setWordWrapMode({wbfWordBreak});
    EXPECT_EQ(option.flags(), 0x80 | 0x20);
    // The property holds the three bits moved down by four: 0x20 >> 4 = 2.
    EXPECT_EQ(option.property("WordWrapMode").toInt(), 2);
    const LineBreakRules rules = option.rules();
    EXPECT_FALSE(rules.kinsoku);
    EXPECT_TRUE(rules.wordBreak);
    EXPECT_FALSE(rules.overflow);
}

TEST(WordWrapOption, SettingAStringMakesItTheCustomOne)
{
    TWordWrapOption option;
    option.setPunctuationMode(wbfLevel2);
    // Writing one string moves the option from level 2 to custom, replacing bit 0x100 by 0x200;
    // the level 2 strings are not carried over.
    option.setLeading(QStringLiteral(u"。、"));
    EXPECT_EQ(option.punctuationMode(), wbfCustom);
    EXPECT_EQ(option.flags() & 0x380, 0x200);
    EXPECT_EQ(option.leading(), QStringLiteral(u"。、"));
    EXPECT_EQ(option.following(), QString());  // the other custom strings start empty

    // A set the rules cannot hold leaves the custom string empty.
    option.setFollowing(QStringLiteral(u"「\n"));
    // The string is refused as a whole: the bracket before the line break is not kept either.
    EXPECT_EQ(option.following(), QString());
    option.setDelimiter(QString(2048, u'-'));
    EXPECT_EQ(option.delimiter(), QString());

    option.setPunctuationMode(wbfLevel1);
    EXPECT_EQ(option.leading(), KinsokuLevel1().leading);
    // The custom strings outlast a change to another level and are read again on return.
    option.setPunctuationMode(wbfCustom);
    EXPECT_EQ(option.leading(), QStringLiteral(u"。、"));
}

TEST(WordWrapOption, AssignCopiesTheTwelveStringsAndTheFlags)
{
    TWordWrapOption source, target;
    source.setOverFlow(QStringLiteral(u"。"));
    // Setting the string above has already chosen custom, so the source ends with flags 0x200 |
    // 0x10.
    source.setWordWrapMode({wbfWordWrap});
    target.setPunctuationMode(wbfLevel1);
    QSignalSpy changed(&target, &TWordWrapOption::Changed);
    target.Assign(source);
    EXPECT_EQ(target.flags(), source.flags());
    EXPECT_EQ(target.overFlow(), QStringLiteral(u"。"));
    // Strings and flags change together, but listeners are told once.
    EXPECT_EQ(changed.count(), 1);
    target.setPunctuationMode(wbfLevel2);
    EXPECT_EQ(target.leading(), KinsokuLevel2().leading);
}

// Full-width units of one width each; lines are `width` units long.
std::vector<QString> broken(const QString& text, int width, const LineBreakRules& rules, double hang = 0)
{
    std::vector<BreakUnit> units;
    for (QChar c : text)
        units.push_back({c.unicode(), c.unicode(), 1.0});
    std::vector<QString> lines;
    int start = 0;
    // BreakLines gives the index at which each line after the first begins. For four units broken
    // after the third it gives {3}: the loop adds units 0 to 2, and the rest is added after it.
    for (int next : BreakLines(units, width, hang, rules)) {
        lines.push_back(text.mid(start, next - start));
        start = next;
    }
    lines.push_back(text.mid(start));
    return lines;
}

// The first three values are kinsoku, word break and overflow, followed by the character sets.
LineBreakRules level2(bool overflow = false) { return {true, false, overflow, KinsokuLevel2()}; }

TEST(LineBreaking, Level2KeepsMarksOffTheLineEnds)
{
    const QString text = QStringLiteral(u"あ「いう」。えーおか、きくっけ「こ」さ。し、すせーそ「たち」つてと。");
    // Three is the narrowest width that can work here: う」。 must stay together, as neither mark may
    // begin a line.
    for (int width = 3; width <= 12; ++width) {
        const std::vector<QString> lines = broken(text, width, level2());
        // Joined again, the lines must give the text, so no character is lost, doubled or moved.
        EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), QString()), text);
        for (const QString& line : lines) {
            ASSERT_FALSE(line.isEmpty());
            EXPECT_LE(line.size(), width);
            EXPECT_FALSE(QStringLiteral(u"。、」ーっ").contains(line.front())) << width << " " << line.toStdString();
            EXPECT_NE(line.back(), QChar(u'「')) << width << " " << line.toStdString();
        }
    }
}

TEST(LineBreaking, CasesOfTheRules)
{
    struct Case {
        const char16_t* text;
        int width;
        LineBreakRules rules;
        // The room past the edge into which an overflow character may hang, in the same units as
        // the width.
        double hang;
        std::vector<const char16_t*> lines;
    };
    const LineBreakRules none;
    const LineBreakRules words{false, true, false, KinsokuLevel1()};
    // Overflow needs both the rule and the room: four units fit a width of 3 with a hang of 1, but
    // with a hang of 0 the stop takes its neighbour to the next line.
    const Case cases[] = {
        // Without rules a line breaks where it is full.
        {u"あいう。", 3, none, 0, {u"あいう", u"。"}},
        // The full stop pushes its neighbour to the next line ...
        {u"あいう。", 3, level2(), 0, {u"あい", u"う。"}},
        // ... or hangs past the edge into the room for it.
        {u"あいう。", 3, level2(true), 1, {u"あいう。"}},
        {u"あいう。え", 3, level2(true), 0, {u"あい", u"う。え"}},
        // A line made only of forbidden characters breaks where it is full.
        {u"」」」」", 2, level2(), 0, {u"」」", u"」」"}},
        // Level 1 lets the long vowel mark begin a line; level 2 does not.
        {u"あいー", 2, LineBreakRules{true, false, false, KinsokuLevel1()}, 0, {u"あい", u"ー"}},
        {u"あいー", 2, level2(), 0, {u"あ", u"いー"}},
        // Latin words break after delimiters only, unless a word is longer than a line.
        {u"ab cd", 4, words, 0, {u"ab ", u"cd"}},
        {u"abcdef", 4, words, 0, {u"abcd", u"ef"}},
        {u"ab cd", 4, none, 0, {u"ab c", u"d"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        std::vector<QString> expected;
        for (const char16_t* line : c.lines)
            expected.push_back(QString::fromUtf16(line));
        EXPECT_EQ(broken(text, c.width, c.rules, c.hang), expected) << text.toStdString() << " / " << c.width;
    }
}

TEST(LineBreaking, AUnitWiderThanTheLineGetsALineOfItsOwn)
{
    // At width 2 the first unit, 5 wide, stands alone and the other two fill the next line, 1 + 1
    // = 2. At 0.5 no unit fits, yet each line still takes one, so breaking always moves forward.
    const std::vector<BreakUnit> units{{u'a', u'a', 5}, {u'b', u'b', 1}, {u'c', u'c', 1}};
    EXPECT_EQ(BreakLines(units, 2, 0, {}), (std::vector<int>{1}));
    EXPECT_EQ(BreakLines(units, 0.5, 0, {}), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace pendra
