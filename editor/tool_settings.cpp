/*
 * Maps palette indexes to drawing values by their position in two constant tables, so reordering a
 * table changes what the buttons mean. ToolSettings derives its font values anew at each call and
 * caches nothing.
 */
#include "editor/tool_settings.h"

#include "platform/whole_number.h"

#include <array>

namespace pendra {

namespace {

constexpr std::array<TDrawType, 6> kFillTypes = {dtLine, dtFlood, dtHorz, dtVert, dtRect, dtEllipse};
constexpr std::array<TPenStyle, 5> kPenStyles = {psSolid, psDash, psDot, psDashDot, psDashDotDot};

}  // namespace

int32_t ToolSettings::FontPoints() const { return StrToInt(FontSize); }

TFontStyles ToolSettings::FontStyle() const
{
    TFontStyles style;
    style.set(fsBold, TextStyle.contains(tsBold));
    style.set(fsItalic, TextStyle.contains(tsItalic));
    style.set(fsUnderline, TextStyle.contains(tsUnderLine));
    style.set(fsStrikeOut, TextStyle.contains(tsStrikeOut));
    return style;
}

// An index outside 0 to 5 throws std::out_of_range; -1 does too, since the cast turns it into a
// huge number.
TDrawType DrawTypeOfFillIndex(int index) { return kFillTypes.at(static_cast<std::size_t>(index)); }

int FillIndexOfDrawType(TDrawType type)
{
    for (std::size_t i = 0; i < kFillTypes.size(); ++i)
        if (kFillTypes[i] == type)
            return static_cast<int>(i);
    // A type that is not in the table gets the index of dtLine.
    return 0;
}

TPenStyle PenStyleOfIndex(int index) { return kPenStyles.at(static_cast<std::size_t>(index)); }

}  // namespace pendra
