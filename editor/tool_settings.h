#pragma once
// The current settings that new items take, as the tool palette and the text bar hold
// them, and how the palette's button indexes map to item properties.
#include "document/enums.h"
#include "platform/color.h"

#include <QString>
#include <cstdint>

namespace pendra {

struct ToolSettings {
    Color LeftColor = clBlack;
    Color RightColor = clWhite;
    int32_t PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    TDrawType DrawType = dtLine;
    TDrawStyle ShapeStyle = dsRect;
    bool Scan = false;  // transparency
    QString FontName;
    QString FontSize;  // the font size box's text, read as a whole number where it is used
    // The bold, italic, underline, strike-out, gradient and hollow buttons that are down.
    TTextStyles TextStyle;
    TTextTypes TextType = ttHorizone;  // the arrangement box's index
    int32_t CharPitch = 0;
    int32_t LinePitch = 0;

    // The font size as a whole number; fails with the conversion message naming the text.
    int32_t FontPoints() const;
    // The bold, italic, underline and strike-out buttons as a font's styles.
    TFontStyles FontStyle() const;
};

// The fill type buttons 0 to 5: outline, one colour, horizontal, vertical, rectangular and
// elliptical gradient (the last two crossed against the enumeration's order), and back.
TDrawType DrawTypeOfFillIndex(int index);
int FillIndexOfDrawType(TDrawType type);

// The pen style entries 0 to 4: solid, dash, dot, dash-dot, dash-dot-dot.
TPenStyle PenStyleOfIndex(int index);

}  // namespace pendra
