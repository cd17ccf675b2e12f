// Canvas images and pixels: unscaled and stretched bitmaps with AND/OR raster operations,
// transparent colours, single pixels and flood fill.
#include "platform/canvas.h"

#include "platform/bitmap_memory.h"

#include <algorithm>
#include <vector>

namespace pendra {

namespace {

QRgb opaque(Color c) { return toQColor(c).rgb() | 0xFF000000u; }

// A copy of `image` that is transparent wherever `test` (of the same size) has colour `key`.
QImage transparentWhere(const QImage& image, const QImage& test, QRgb key)
{
    QImage out = requireImage(image.convertToFormat(QImage::Format_ARGB32), image.size());
    const QImage t = requireImage(test.convertToFormat(QImage::Format_RGB32), test.size());
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* probe = reinterpret_cast<const QRgb*>(t.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((probe[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

QImage keyedOut(const QImage& image, QRgb key) { return transparentWhere(image, image, key); }

// The picture in the orientation a reversed destination rectangle asks for.
QImage oriented(const QImage& image, int x1, int y1, int x2, int y2)
{
    bool flipX = x2 < x1, flipY = y2 < y1;
    if (!flipX && !flipY)
        return image;
    return requireImage(image.mirrored(flipX, flipY), image.size());
}

}  // namespace

void Canvas::drawImage(int x, int y, const QImage& image, CopyMode mode)
{
    stretchImage(x, y, x + image.width(), y + image.height(), image, mode);
}

void Canvas::stretchImage(int x1, int y1, int x2, int y2, const QImage& image, CopyMode mode)
{
    if (image.isNull() || x1 == x2 || y1 == y2)
        return;
    QRect target = normalizedBox(x1, y1, x2, y2);
    QImage source = oriented(image, x1, y1, x2, y2);
    if (mode == CopyMode::Copy) {
        andMask_ = {};
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.drawImage(target, source);
        return;
    }
    if (hasRasterOps()) {
        // Raster operations combine every channel: an opaque source keeps alpha intact.
        painter_.setCompositionMode(mode == CopyMode::And ? QPainter::RasterOp_SourceAndDestination
                                                          : QPainter::RasterOp_SourceOrDestination);
        painter_.drawImage(target, requireImage(source.convertToFormat(QImage::Format_RGB32), source.size()));
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    // Without raster operations: white leaves the destination as it is under AND, black
    // under OR; every other pixel is drawn over it. An OR that follows an AND mask into the
    // same place is the transparent drawing of a picture: it shows where the mask is black.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (mode == CopyMode::And) {
        painter_.drawImage(target, keyedOut(source, 0xFFFFFFFFu));
        andMask_ = {target, source};
        return;
    }
    const bool paired = andMask_.target == target && andMask_.mask.size() == source.size();
    painter_.drawImage(target, paired ? transparentWhere(source, andMask_.mask, 0xFFFFFFFFu) : keyedOut(source, 0xFF000000u));
    andMask_ = {};
}

void Canvas::drawTransparentImage(int x1, int y1, int x2, int y2, const QImage& image, Color transparent)
{
    if (image.isNull() || x1 == x2 || y1 == y2)
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(normalizedBox(x1, y1, x2, y2), keyedOut(oriented(image, x1, y1, x2, y2), opaque(transparent)));
}

QPoint Canvas::devicePoint(const QImage& image, int x, int y) const
{
    return (painter_.worldTransform().map(QPointF(x, y)) * image.devicePixelRatio()).toPoint();
}

Color Canvas::pixel(int x, int y) const
{
    const QImage* img = image();
    if (!img)
        return clNone;
    const QPoint p = devicePoint(*img, x, y);
    if (!img->rect().contains(p))
        return clNone;
    return fromQColor(QColor(img->pixel(p)));
}

void Canvas::setPixel(int x, int y, Color color)
{
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(QRect(x, y, 1, 1), QColor(opaque(color)));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::floodFill(int x, int y, Color color, FloodFillType type)
{
    const QImage* img = image();
    if (!img || brushStyle_ == BrushStyle::Clear)
        return;
    const QPoint start = devicePoint(*img, x, y);
    if (!img->rect().contains(start))
        return;
    const QImage pixels = requireImage(img->convertToFormat(QImage::Format_RGB32), img->size());
    const QRgb key = opaque(color);
    const int w = pixels.width(), h = pixels.height();
    auto at = [&](int px, int py) { return reinterpret_cast<const QRgb*>(pixels.constScanLine(py))[px] | 0xFF000000u; };
    // Border fills up to the given colour; surface fills the area of the given colour.
    auto inside = [&](int px, int py) { return (at(px, py) == key) == (type == FloodFillType::Surface); };
    if (!inside(start.x(), start.y()))
        return;

    // Scan-line fill: each seed grows into its whole span, spans seed the rows above and below.
    std::vector<uint8_t> done(static_cast<std::size_t>(w) * h, 0);
    std::vector<QPoint> seeds{start};
    std::vector<QRect> spans;
    while (!seeds.empty()) {
        QPoint s = seeds.back();
        seeds.pop_back();
        if (done[static_cast<std::size_t>(s.y()) * w + s.x()] || !inside(s.x(), s.y()))
            continue;
        int left = s.x(), right = s.x();
        while (left > 0 && inside(left - 1, s.y()) && !done[static_cast<std::size_t>(s.y()) * w + left - 1])
            --left;
        while (right + 1 < w && inside(right + 1, s.y()) && !done[static_cast<std::size_t>(s.y()) * w + right + 1])
            ++right;
        std::fill_n(done.begin() + static_cast<std::ptrdiff_t>(s.y()) * w + left, right - left + 1, uint8_t(1));
        spans.emplace_back(left, s.y(), right - left + 1, 1);
        for (int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool previous = false;
            for (int px = left; px <= right; ++px) {
                bool open = inside(px, ny) && !done[static_cast<std::size_t>(ny) * w + px];
                if (open && !previous)
                    seeds.emplace_back(px, ny);
                previous = open;
            }
        }
    }

    // The spans are device pixels: paint them without the world transform, undoing the
    // scale of an image of device pixel ratio above 1.
    QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(QTransform::fromScale(1 / img->devicePixelRatio(), 1 / img->devicePixelRatio()));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(toQColor(brushColor_));
    painter_.drawRects(spans.data(), static_cast<int>(spans.size()));
    painter_.setBrush(Qt::NoBrush);
    painter_.setWorldTransform(world);
}

}  // namespace pendra
