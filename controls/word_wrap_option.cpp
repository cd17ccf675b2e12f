/*
 * Keeps the wrap flags and the punctuation table, and turns them into line-breaking rules. The
 * punctuation mode is not stored by itself: it is decoded from the flag bits and selects the four
 * strings in use. The constructor fills both level rows, while setPunctuation writes to the custom
 * row. Changed is emitted only when flags or strings are set anew.
 */
#include "controls/word_wrap_option.h"

namespace pendra {

TWordWrapOption::TWordWrapOption(QObject* parent) : QObject(parent)
{
    for (auto [mode, set] : {std::pair{wbfLevel1, &KinsokuLevel1()}, std::pair{wbfLevel2, &KinsokuLevel2()}}) {
        entry(mode, ptFollowing) = set->following;
        entry(mode, ptLeading) = set->leading;
        entry(mode, ptOverFlow) = set->overflow;
        entry(mode, ptDelimiter) = set->delimiter;
    }
}

QString TWordWrapOption::punctuation(PunctuationType type) const { return entry(punctuationMode(), type); }

void TWordWrapOption::setPunctuation(PunctuationType type, const QString& characters)
{
    if (characters == punctuation(type))
        return;
    // Only this type's custom string is written. Coming from a level mode, the other three types
    // switch to whatever their custom strings already hold, which is empty at first.
    entry(wbfCustom, type) = AcceptsPunctuation(characters) ? characters : QString();
    flags_ = (flags_ & ~0x380) | kWrapCustom;
    emit Changed();
}

TPunctuationMode TWordWrapOption::punctuationMode() const
{
    // The custom bit is not in this mask, so 0x280 still reads as level 1. Custom needs exactly
    // 0x200 of the three bits; anything else, such as 0 or 0x300, falls through to level 2.
    if ((flags_ & 0x180) == kWrapLevel1)
        return wbfLevel1;
    if ((flags_ & 0x380) == kWrapCustom)
        return wbfCustom;
    return wbfLevel2;
}

void TWordWrapOption::setPunctuationMode(TPunctuationMode mode)
{
    static constexpr int kBits[] = {kWrapCustom, kWrapLevel1, kWrapLevel2};
    // Compared as flags: with no flags at all the mode reads as wbfLevel2 but carries none of its bits.
    setFlags((flags_ & ~0x380) | kBits[mode]);
}

void TWordWrapOption::setPunctuationModeValue(int mode)
{
    // The mode indexes a three-element array later, so values outside it are ignored here.
    if (mode >= wbfCustom && mode <= wbfLevel2)
        setPunctuationMode(static_cast<TPunctuationMode>(mode));
}

void TWordWrapOption::setWordWrapMode(TWordWrapModes modes)
{
    if (modes == wordWrapMode())
        return;
    // With no flags yet, choosing a wrap mode also selects custom punctuation: mode bits 1 give
    // 0x200 | 0x10 = 0x210.
    const int base = flags_ == 0 ? kWrapCustom : flags_;
    setFlags((base & ~0x70) | (modes.bits() << 4));
}

void TWordWrapOption::setFlags(int flags)
{
    if (flags == flags_)
        return;
    flags_ = flags;
    emit Changed();
}

LineBreakRules TWordWrapOption::rules() const
{
    const TPunctuationMode mode = punctuationMode();
    return {(flags_ & kWrapWordWrap) != 0,
            (flags_ & kWrapWordBreak) != 0,
            (flags_ & kWrapOverFlow) != 0,
            {entry(mode, ptFollowing), entry(mode, ptLeading), entry(mode, ptOverFlow), entry(mode, ptDelimiter)}};
}

void TWordWrapOption::Assign(const TWordWrapOption& source)
{
    if (table_ == source.table_ && flags_ == source.flags_)
        return;
    table_ = source.table_;
    flags_ = source.flags_;
    emit Changed();
}

}  // namespace pendra
