/*
 * Breaks measured units into lines, one line at a time. BreakLines fills a line to the width, may
 * let one more unit hang past the edge, then walks back to the last place where the rules allow a
 * break. The punctuation sets are built once, level 2 by extending level 1, and take effect only
 * when passed in through the rules.
 */
#include "controls/line_breaking.h"

namespace pendra {

namespace {

const QString kLeading1 =
    QStringLiteral(u"!%),.:;?]}¢°’”‰′″℃、。々〉》」』】〕〗〙〟ゝゞ・ヽヾ！％），．：；？］｝｡｣､･ﾞﾟ￠");
const QString kFollowing1 = QStringLiteral(u"([{‘“〈《「『【〔〖〘〝（［｛｢");
const QString kOverflow = QStringLiteral(u",.、。，．､｡");
const QString kDelimiter = QStringLiteral(u" \t　-");

bool inSet(const QString& set, char32_t c)
{
    if (c <= 0xFFFF)
        return set.contains(QChar(static_cast<char16_t>(c)));
    // Beyond the basic plane a character is two UTF-16 units, so the pair is searched for as a
    // string.
    return set.contains(QString::fromUcs4(&c, 1));
}

// Latin letters, digits and punctuation form words that wbfWordBreak keeps whole; CJK
// characters stand alone.
bool isWordCharacter(char32_t c, const QString& delimiters)
{
    return c < 0x2E80 && !inSet(delimiters, c) && !QChar::isSpace(c);
}

}  // namespace

const PunctuationSet& KinsokuLevel1()
{
    static const PunctuationSet set{kFollowing1, kLeading1, kOverflow, kDelimiter};
    return set;
}

const PunctuationSet& KinsokuLevel2()
{
    static const PunctuationSet set{kFollowing1 + QStringLiteral(u"$#£¥＄￡￥＃＠№"),
                                    kLeading1 + QStringLiteral(u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲ"
                                                               u"ㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ〻ーｧｨｩｪｫｬｭｮｯｰ‐゠–〜～‼⁇⁈⁉"),
                                    kOverflow, kDelimiter};
    return set;
}

bool AcceptsPunctuation(const QString& characters)
{
    return characters.size() < 2048 && !characters.contains(u'\r') && !characters.contains(u'\n') &&
           !characters.contains(QChar::ParagraphSeparator) && !characters.contains(QChar::LineSeparator);
}

std::vector<int> BreakLines(const std::vector<BreakUnit>& units, double width, double hangRoom,
                            const LineBreakRules& rules)
{
    const int n = static_cast<int>(units.size());
    // May a line end before unit b?
    auto allowed = [&](int b) {
        // Reads the units on both sides, so b must lie between 1 and n - 1.
        const char32_t before = units[b - 1].last, after = units[b].first;
        if (rules.kinsoku && (inSet(rules.set.leading, after) || inSet(rules.set.following, before)))
            return false;
        // A break is refused only between two word characters; beside a delimiter, a space or a
        // CJK character it is allowed.
        return !rules.wordBreak || !isWordCharacter(before, rules.set.delimiter) ||
               !isWordCharacter(after, rules.set.delimiter);
    };
    std::vector<int> starts;
    int start = 0;
    for (;;) {
        double along = 0;
        int end = start;
        while (end < n && along + units[end].advance <= width)
            along += units[end++].advance;
        // Taking a too wide unit anyway moves every pass forward, so the loop ends.
        if (end == start)
            ++end;
        else if (end < n && rules.overflow && inSet(rules.set.overflow, units[end].first) &&
                 along + units[end].advance <= width + hangRoom)
            ++end;
        if (end >= n)
            return starts;
        int chosen = end;  // where no break is allowed, the line breaks where it is full
        // Stops short of start, which would give an empty line. With five units of 10, width 40
        // and kinsoku on, あいうえ」 fills up at 4, but 」 may not begin a line, so the break moves to 3
        // and え goes down with it.
        for (int b = end; b > start; --b)
            if (allowed(b)) {
                chosen = b;
                break;
            }
        starts.push_back(chosen);
        start = chosen;
    }
}

}  // namespace pendra
