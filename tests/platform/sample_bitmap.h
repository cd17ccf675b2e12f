#pragma once
// A bitmap for tests of pictures and their transforms.
#include "platform/bitmap.h"

namespace pendra::test {

// A 5 × 3 bitmap of 24 bits per pixel with distinct pixels.
Bitmap sampleBitmap(int width = 5, int height = 3, int bitsPerPixel = 24);

}  // namespace pendra::test
