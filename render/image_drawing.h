#pragma once
// Drawing of image items and the rotations and mirrors of their pictures.
#include <cstdint>

namespace pendra {

class Canvas;
class Picture;
class TImageItem;

// Stretches the picture into the item's rectangle, clipped to its outline style. A bitmap
// with Scan set loses the colour of its ScanPos corner, read afresh at every draw.
void DrawImageItem(TImageItem& item, Canvas& canvas);

// Rotates or mirrors the picture (the TransformBitmap codes) and gives it back in the
// format `format` (the image's FormatCode: 0 bitmap, 1 icon, 2 JPEG, 3 enhanced
// metafile, 4 Windows metafile). Any other format leaves the picture alone. Errors of
// the conversions propagate and leave the picture as it was.
void TransformPicture(Picture& picture, uint8_t code, uint8_t format);

}  // namespace pendra
