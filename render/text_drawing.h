#pragma once
// Drawing and measuring of single-line texts: horizontal, vertical and on an arc.
#include <cstdint>

namespace pendra {

class Canvas;
class TTextItem;

// Draws the text and measures it: Width and Height for horizontal and vertical texts
// (both 0 for arc texts), the ArcCache for arc texts. With paint false an arc text is only
// measured and the canvas's pixels stay as they were; other arrangements always draw.
void DrawTextItem(TTextItem& item, Canvas& canvas, bool paint);

// The angle in whole degrees at which an arc text's layout sees the point (x, y) from the
// text's centre, as it takes the arc's start and end angles.
int32_t ArcAngle(const TTextItem& item, int64_t x, int64_t y);

}  // namespace pendra
