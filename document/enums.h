#pragma once
// The enumerations of the label document and its items. Their numbers are stored in label
// file records; their names are stored in object streams.
#include "raster/draw_type.h"

#include <cstdint>
#include <initializer_list>

namespace pendra {

enum LabelKind : uint8_t { lkRect, lkCD, lkEllipse };

enum BackgroundFill : uint8_t { bfNone, bfSolid, bfHorzGradient, bfVertGradient, bfEllipseGradient, bfRectGradient };

// The fill GradientFill paints for a background; a value that names no fill paints nothing.
constexpr TDrawType BackgroundGradient(BackgroundFill fill)
{
    switch (fill) {
    case bfSolid: return dtFlood;
    case bfHorzGradient: return dtHorz;
    case bfVertGradient: return dtVert;
    case bfEllipseGradient: return dtEllipse;
    case bfRectGradient: return dtRect;
    default: return dtLine;
    }
}

enum ItemKind : uint8_t { ikImage, ikLine, ikShape, ikText, ikTextList };

// Clip outline of an image, outline of a shape.
enum TDrawStyle : uint8_t { dsRect, dsEllipse, dsRound };
// The fill of a shape, TDrawType, is the raster helpers' (raster/draw_type.h).
enum TTextTypes : uint8_t { ttHorizone, ttVertical, ttArcUp, ttArcDn };
enum TTextStyle : uint8_t { tsBold, tsItalic, tsUnderLine, tsStrikeOut, tsScan, tsGrad };
enum TScanPos : uint8_t { spLeftTop, spLeftBottom, spRightTop, spRightBottom };
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// A set of up to eight members of an enumeration, one bit per member (bit n = value n).
template <class E>
class SmallSet {
public:
    constexpr SmallSet() = default;
    constexpr SmallSet(std::initializer_list<E> members)
    {
        for (E m : members)
            include(m);
    }
    static constexpr SmallSet fromBits(uint8_t bits)
    {
        SmallSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr uint8_t bits() const { return bits_; }
    constexpr bool contains(E m) const { return (bits_ >> static_cast<unsigned>(m)) & 1u; }
    constexpr void include(E m) { bits_ = static_cast<uint8_t>(bits_ | (1u << static_cast<unsigned>(m))); }
    constexpr void exclude(E m) { bits_ = static_cast<uint8_t>(bits_ & ~(1u << static_cast<unsigned>(m))); }
    constexpr void set(E m, bool on) { on ? include(m) : exclude(m); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const SmallSet&) const = default;

private:
    uint8_t bits_ = 0;
};

using TTextStyles = SmallSet<TTextStyle>;
using TFontStyles = SmallSet<TFontStyle>;

}  // namespace pendra
