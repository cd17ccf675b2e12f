/*
 * Fills a bitmap with a computed pattern, through a palette up to 8 bits per pixel, directly above
 * that.
 */
#include "platform/sample_bitmap.h"

#include "platform/color.h"

#include <vector>

namespace pendra::test {

Bitmap sampleBitmap(int width, int height, int bitsPerPixel)
{
    Bitmap b(width, height, bitsPerPixel);
    if (bitsPerPixel <= 8) {
        std::vector<Color> palette;
        // The factors are odd, so even 256 entries all differ.
        for (int i = 0; i < (1 << bitsPerPixel); ++i)
            palette.push_back(rgb(i * 3 % 256, i * 7 % 256, i * 11 % 256));
        b.setPalette(palette);
    }
    // Without a palette, channels stay within 255 only up to 7 × 5 pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, bitsPerPixel <= 8 ? b.palette()[(x + y * width) % b.palette().size()]
                                               : rgb(x * 40, y * 60, 200 - x * 10));
    return b;
}

}  // namespace pendra::test
