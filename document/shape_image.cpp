#include "document/shape_image.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "raster/raster.h"

#include <cstring>

namespace pendra {

void PrepareShapeImage(TShapeItem& item)
{
    // A shape without area has an empty picture (also 0 × 0 when only one side is 0).
    const bool empty = item.Width <= 0 || item.Height <= 0;
    const int w = empty ? 0 : item.Width;
    const int h = empty ? 0 : item.Height;
    Bitmap& image = item.Image;
    image.resize(w, h);
    if (!empty) {
        BitmapPainter painter(image);
        GradientFill(painter.canvas(), w, h, 0, item.S_Color, item.E_Color, item.DrawType);
    }
    if (item.Scan) {
        // A checkerboard of key pixels: the top-left pixel keeps its fill. The picture is
        // 24-bit (Bitmap's own depth, kept by resize), so the key's bytes are written
        // straight into the rows: a shape may have millions of pixels.
        const uint8_t key[3] = {uint8_t(blueOf(kTranslucentKey)), uint8_t(greenOf(kTranslucentKey)),
                                uint8_t(redOf(kTranslucentKey))};
        uint8_t* rows = image.scanLine(0);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = rows + static_cast<qsizetype>(y) * image.bytesPerLine();
            for (int x = 1 - (y & 1); x < w; x += 2)
                std::memcpy(row + 3 * x, key, 3);
        }
        image.setTransparent(true);
        image.setTransparentColor(kTranslucentKey);
    }
}

}  // namespace pendra
