#include "platform/image_conversion.h"

#include "platform/error.h"

#include <array>
#include <cstring>
#include <vector>

namespace pendra {

namespace {

QPoint cornerPixel(const QImage& image, PictureCorner corner)
{
    const int right = image.width() - 1, bottom = image.height() - 1;
    switch (corner) {
    case PictureCorner::LeftTop: return {0, 0};
    case PictureCorner::LeftBottom: return {0, bottom};
    case PictureCorner::RightTop: return {right, 0};
    case PictureCorner::RightBottom: return {right, bottom};
    }
    return {0, 0};
}

// The colours of the opaque pixels, one bit each.
class ColourSet {
public:
    ColourSet() : bits_(std::size_t{1} << 18, 0) {}
    void add(uint32_t rgb) { bits_[rgb >> 6] |= uint64_t{1} << (rgb & 63); }
    bool contains(uint32_t rgb) const { return (bits_[rgb >> 6] >> (rgb & 63)) & 1; }

    // The unused colour nearest to white (by its farthest channel, then by order), as
    // 0x00RRGGBB; none when the picture uses every colour.
    std::optional<uint32_t> unusedNearWhite() const
    {
        for (int d = 1; d < 256; ++d)
            for (int r = 255; r >= 255 - d; --r)
                for (int g = 255; g >= 255 - d; --g)
                    for (int b = 255; b >= 255 - d; --b) {
                        if (r != 255 - d && g != 255 - d && b != 255 - d)
                            continue;  // nearer than d: tried before
                        const uint32_t c = static_cast<uint32_t>(r << 16 | g << 8 | b);
                        if (!contains(c))
                            return c;
                    }
        return contains(0xFFFFFF) ? std::nullopt : std::optional<uint32_t>(0xFFFFFF);
    }

private:
    std::vector<uint64_t> bits_;
};

void putPixel(uint8_t* out, uint32_t rgb)
{
    out[0] = static_cast<uint8_t>(rgb);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb >> 16);
}

// The bytes after a row's pixels, so that the file written is the same every time.
void clearPadding(uint8_t* row, int width, qsizetype stride)
{
    std::memset(row + width * 3, 0, static_cast<std::size_t>(stride - width * 3));
}

Bitmap opaqueBitmap(const QImage& image)
{
    Bitmap bitmap(image.width(), image.height(), 24, Qt::Uninitialized);
    const QImage rows = image.convertToFormat(QImage::Format_BGR888);
    if (rows.isNull())
        throw PendraError(QStringLiteral("画像が大きすぎて変換できません"));
    uint8_t* out = bitmap.scanLine(0);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = out + static_cast<qsizetype>(y) * bitmap.bytesPerLine();
        std::memcpy(row, rows.constScanLine(y), rowBytes);
        clearPadding(row, image.width(), bitmap.bytesPerLine());
    }
    return bitmap;
}

}  // namespace

ConvertedImage ConvertImage(const QImage& image, std::optional<PictureCorner> corner)
{
    if (image.isNull())
        throw PendraError(QStringLiteral("空の画像は変換できません"));
    if (!image.hasAlphaChannel())
        return {opaqueBitmap(image), std::nullopt};

    // Premultiplied, a pixel laid over white is its colour plus what its alpha leaves.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.isNull())
        throw PendraError(QStringLiteral("画像が大きすぎて変換できません"));
    const int w = source.width(), h = source.height();
    Bitmap bitmap(w, h, 24, Qt::Uninitialized);
    uint8_t* rows = bitmap.scanLine(0);
    const qsizetype stride = bitmap.bytesPerLine();
    ColourSet used;
    bool seeThrough = false;
    for (int y = 0; y < h; ++y) {
        auto in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* out = rows + y * stride;
        clearPadding(out, w, stride);
        for (int x = 0; x < w; ++x, out += 3) {
            const QRgb p = in[x];
            const uint32_t alpha = qAlpha(p);
            if (alpha == 0) {
                seeThrough = true;
                continue;  // written below, once the colour is chosen
            }
            const uint32_t rest = 255 - alpha;
            const uint32_t rgb = (p & 0xFFFFFF) + (rest << 16 | rest << 8 | rest);
            used.add(rgb);
            putPixel(out, rgb);
        }
    }
    if (!seeThrough)
        return {std::move(bitmap), std::nullopt};

    // A corner that is see-through already, else the one that shows least.
    if (!corner) {
        int leastAlpha = 256;
        for (PictureCorner c : {PictureCorner::LeftTop, PictureCorner::LeftBottom, PictureCorner::RightTop,
                                PictureCorner::RightBottom}) {
            const QPoint at = cornerPixel(source, c);
            const int alpha = qAlpha(source.pixel(at));
            if (alpha < leastAlpha) {
                leastAlpha = alpha;
                corner = c;
            }
        }
    }
    const QPoint keyPixel = cornerPixel(source, *corner);
    const std::optional<uint32_t> key = used.unusedNearWhite();
    for (int y = 0; y < h; ++y) {
        auto in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* out = rows + y * stride;
        for (int x = 0; x < w; ++x, out += 3)
            if (qAlpha(in[x]) == 0)
                putPixel(out, key.value_or(0xFFFFFF));
    }
    // A picture of every colour has none to spare: its see-through pixels stay white.
    if (!key)
        return {std::move(bitmap), std::nullopt};
    putPixel(rows + keyPixel.y() * stride + keyPixel.x() * 3, *key);
    return {std::move(bitmap), corner};
}

}  // namespace pendra
