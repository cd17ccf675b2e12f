#include "render/raster.h"

#include "platform/bitmap.h"

#include <cstring>
#include <vector>

namespace pendra {

void TransformBitmap(Bitmap& bitmap, uint8_t code)
{
    if (code > 3 || bitmap.isEmpty())
        return;
    int bpp = bitmap.bitsPerPixel();
    if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
        bitmap.convertTo(24);
        bpp = 24;
    }
    const std::size_t unit = bpp == 8 ? 1 : bpp <= 16 ? 2 : bpp == 24 ? 3 : 4;
    const int w = bitmap.width();
    const int h = bitmap.height();
    const bool turn = code == 0 || code == 2;
    const int workWidth = turn ? h : w;
    const int workHeight = turn ? w : h;
    const std::size_t workStride = static_cast<std::size_t>(workWidth) * unit;

    // The work pixels, and the scan-line addresses of both, fetched once.
    std::vector<uint8_t> work(workStride * static_cast<std::size_t>(workHeight));
    std::vector<const uint8_t*> source(static_cast<std::size_t>(h));
    std::vector<uint8_t*> target(static_cast<std::size_t>(workHeight));
    const Bitmap& constBitmap = bitmap;
    for (int y = 0; y < h; ++y)
        source[y] = constBitmap.scanLine(y);
    for (int y = 0; y < workHeight; ++y)
        target[y] = work.data() + static_cast<std::size_t>(y) * workStride;

    for (int y = 0; y < h; ++y) {
        const uint8_t* from = source[y];
        for (int x = 0; x < w; ++x, from += unit) {
            int tx, ty;
            switch (code) {
            case 0: tx = h - 1 - y; ty = x; break;
            case 1: tx = w - 1 - x; ty = h - 1 - y; break;
            case 2: tx = y; ty = w - 1 - x; break;
            default: tx = w - 1 - x; ty = y; break;
            }
            std::memcpy(target[ty] + static_cast<std::size_t>(tx) * unit, from, unit);
        }
    }

    if (turn)
        bitmap.resize(workWidth, workHeight);
    for (int y = 0; y < workHeight; ++y)
        std::memcpy(bitmap.scanLine(y), target[y], workStride);
}

}  // namespace pendra
