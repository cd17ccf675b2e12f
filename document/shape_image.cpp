#include "document/shape_image.h"

#include "document/label_limits.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "render/raster.h"

#include <algorithm>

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
        // A checkerboard of key pixels: the top-left pixel keeps its fill.
        for (int y = 0; y < h; ++y)
            for (int x = 1 - (y & 1); x < w; x += 2)
                image.setPixel(x, y, kTranslucentKey);
        image.setTransparent(true);
        image.setTransparentColor(kTranslucentKey);
    }
}

void ShapeBudget::charge(const TShapeItem& item)
{
    const int64_t pixels = int64_t(std::max(0, item.Width)) * std::max(0, item.Height);
    if (pixels > kMostShapePixels)
        throw PendraError(QStringLiteral("図形が大きすぎます（%1 × %2）。").arg(item.Width).arg(item.Height));
    used_ += pixels;
    if (used_ > kMostReadShapePixels)
        throw PendraError(QStringLiteral("図形の大きさの合計が大きすぎます。"));
}

}  // namespace pendra
