#pragma once
// Drawing of image items.

namespace pendra {

class Canvas;
class TImageItem;

// Stretches the picture into the item's rectangle, clipped to its outline style. A bitmap
// with Scan set loses the colour of its ScanPos corner, read afresh at every draw.
void DrawImageItem(TImageItem& item, Canvas& canvas);

}  // namespace pendra
