#pragma once
// Japanese line breaking (kinsoku): a line may not begin with a closing bracket or a
// punctuation mark (the leading set) nor end with an opening bracket (the following set);
// commas and full stops (the overflow set) may hang past the edge instead of being pushed
// to the next line; delimiters (the delimiter set) are where Latin words may be broken.
// Level 1 holds the usual rules; level 2 also keeps small kana, the long vowel mark and
// dashes from beginning a line, and currency and number signs from ending one.
#include <QString>
#include <vector>

namespace pendra {

struct PunctuationSet {
    QString following;  // may not end a line
    QString leading;    // may not begin a line
    QString overflow;   // may hang past the edge
    QString delimiter;  // Latin words break after these
};

const PunctuationSet& KinsokuLevel1();
const PunctuationSet& KinsokuLevel2();

// Whether a text can serve as a set: a set holds no line break and fits the 2,048
// characters a set is read into.
bool AcceptsPunctuation(const QString& characters);

struct LineBreakRules {
    bool kinsoku = false;    // keep the leading and following sets off the line's ends
    bool wordBreak = false;  // break Latin words only after a delimiter
    bool overflow = false;   // let a character of the overflow set hang past the edge
    PunctuationSet set;
};

// One unbreakable piece of a line (a grapheme cluster), by its first and last character.
struct BreakUnit {
    char32_t first;
    char32_t last;
    double advance;
};

// Where each line after the first begins, as unit indexes: lines are at most `width` long,
// but a hanging character may reach `width + hangRoom`. A unit wider than the line gets a
// line of its own.
std::vector<int> BreakLines(const std::vector<BreakUnit>& units, double width, double hangRoom,
                            const LineBreakRules& rules);

}  // namespace pendra
