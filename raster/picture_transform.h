#pragma once
// The rotations and mirrors of pictures, in the format each picture is kept in.
#include "platform/picture.h"
#include "raster/raster.h"

namespace pendra {

// Rotates or mirrors the picture and gives it back in `format` (the image's FormatCode).
// Any other format leaves the picture alone. Errors of the conversions propagate and leave
// the picture as it was.
void TransformPicture(Picture& picture, BitmapTransform transform, PictureFormat format);

}  // namespace pendra
