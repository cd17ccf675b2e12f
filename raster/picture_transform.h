#pragma once
// The rotations and mirrors of pictures, in the format each picture is kept in.
#include <cstdint>

namespace pendra {

class Picture;

// Rotates or mirrors the picture (the TransformBitmap codes) and gives it back in the
// format `format` (the image's FormatCode: 0 bitmap, 1 icon, 2 JPEG, 3 enhanced
// metafile, 4 Windows metafile). Any other format leaves the picture alone. Errors of
// the conversions propagate and leave the picture as it was.
void TransformPicture(Picture& picture, uint8_t code, uint8_t format);

}  // namespace pendra
