#pragma once
// What the select tool finds under the pointer: the item a press picks, the zone of the
// selected item under the pointer (a handle, its body, a line's end, an arc's centre),
// and the outline that follows a drag. Points are in label units.
#include "document/items.h"

#include <cstdint>

namespace pendra {

class LabelDocument;

enum TrackZone : uint8_t {
    hzNone,
    hzTopLeft,
    hzLeft,
    hzBottomLeft,
    hzTop,
    hzBottom,
    hzTopRight,
    hzRight,
    hzBottomRight,
    hzMove,
    hzLineStart,
    hzLineEnd,
    hzArcCentre,
};

// The figure drawn while an item is moved or resized; arc texts move their marks instead.
enum OutlineShape : uint8_t { okLine, okRect, okEllipse, okRoundRect, okArcUp, okArcDown };

// True when a press at (x, y) picks the item. Horizontal and vertical texts use the bounds
// the renderer last measured; arc texts the band and angles it last stored.
bool ItemHit(const TLabelItem& item, int64_t x, int64_t y);

// The last item of `layer` (visible or not) that a press at (x, y) picks, or -1.
int ItemAt(const LabelDocument& document, int32_t layer, int64_t x, int64_t y);

// The zone of the selected item under the pointer, with a tolerance of 5 label units.
TrackZone HoverZone(const TLabelItem& item, int64_t x, int64_t y);

OutlineShape OutlineOf(const TLabelItem& item);

}  // namespace pendra
