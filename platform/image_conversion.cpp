#include "platform/image_conversion.h"

#include "platform/error.h"

#include <algorithm>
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

// Colours in use, one bit each.
class ColourSet {
public:
    ColourSet() : bits_(std::size_t{1} << 18, 0) {}
    void add(uint32_t rgb) { bits_[rgb >> 6] |= uint64_t{1} << (rgb & 63); }
    bool contains(uint32_t rgb) const { return (bits_[rgb >> 6] >> (rgb & 63)) & 1; }

    // Whether a colour (0x00RRGGBB) has every channel within `kNear` of 255.
    static constexpr int kNear = 15;
    static bool nearWhite(uint32_t rgb) { return (rgb & 0xF0F0F0) == 0xF0F0F0; }

    // The unused colour nearest to white, by its farthest channel (up to `reach`), then by
    // order; none when all those are used.
    std::optional<uint32_t> unusedNearWhite(int reach) const
    {
        for (int d = 1; d <= reach; ++d)
            for (int r = 255; r >= 255 - d; --r)
                for (int g = 255; g >= 255 - d; --g)
                    for (int b = 255; b >= 255 - d; --b) {
                        if (r != 255 - d && g != 255 - d && b != 255 - d)
                            continue;  // nearer than d: tried before
                        const uint32_t c = static_cast<uint32_t>(r << 16 | g << 8 | b);
                        if (!contains(c))
                            return c;
                    }
        return std::nullopt;
    }

private:
    std::vector<uint64_t> bits_;
};

// A premultiplied pixel laid over white: its colour plus what its alpha leaves. A channel
// above its alpha (a file's own premultiplied data need not be valid) counts as the alpha.
uint32_t overWhite(QRgb premultiplied)
{
    const uint32_t alpha = qAlpha(premultiplied), rest = 255 - alpha;
    const auto channel = [&](uint32_t c) { return std::min(c, alpha) + rest; };
    return channel(qRed(premultiplied)) << 16 | channel(qGreen(premultiplied)) << 8 | channel(qBlue(premultiplied));
}

// A bitmap's pixel, B, G, R, as 0x00RRGGBB.
void putPixel(uint8_t* out, uint32_t rgb)
{
    out[0] = static_cast<uint8_t>(rgb);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb >> 16);
}
uint32_t pixelAt(const uint8_t* out) { return uint32_t{out[0]} | uint32_t{out[1]} << 8 | uint32_t{out[2]} << 16; }

// Calls `f` with each pixel of the bitmap and the alpha of the same pixel of the image.
template <class F>
void forEachPixel(const QImage& source, Bitmap& bitmap, F f)
{
    uint8_t* rows = bitmap.scanLine(0);
    const int w = source.width(), h = source.height();
    const qsizetype stride = bitmap.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* out = rows + y * stride;
        for (int x = 0; x < w; ++x)
            f(out + x * 3, qAlpha(in[x]));
    }
}

// The bytes after a row's pixels, so that the file written is the same every time.
void clearPadding(uint8_t* row, int width, qsizetype stride)
{
    std::memset(row + width * 3, 0, static_cast<std::size_t>(stride - width * 3));
}

// The image in one of the three formats the rows are read in.
QImage readable(const QImage& image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return image;
    QImage converted = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (converted.isNull())
        throw PendraError(QStringLiteral("画像が大きすぎて変換できません"));
    return converted;
}

}  // namespace

ConvertedImage ConvertImage(const QImage& image, std::optional<PictureCorner> corner)
{
    if (image.isNull())
        throw PendraError(QStringLiteral("空の画像は変換できません"));
    const QImage source = readable(image);
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied;
    const int w = source.width(), h = source.height();
    // The rows are written straight into the bitmap: faster than Qt's conversion and a copy.
    Bitmap bitmap(w, h, 24, Qt::Uninitialized);
    uint8_t* rows = bitmap.scanLine(0);
    const qsizetype stride = bitmap.bytesPerLine();
    // See-through pixels take the colour most likely unused; only colours near white are
    // gathered at first, to find another among them when it is in use after all.
    constexpr uint32_t kLikelyKey = 0xFFFFFE;
    ColourSet used;
    bool seeThrough = false;
    for (int y = 0; y < h; ++y) {
        auto in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* out = rows + y * stride;
        clearPadding(out, w, stride);
        for (int x = 0; x < w; ++x, out += 3) {
            const QRgb p = in[x];
            const uint32_t alpha = qAlpha(p);
            uint32_t rgb = p & 0xFFFFFF;
            if (alpha == 0) {
                seeThrough = true;
                putPixel(out, kLikelyKey);
                continue;
            }
            if (alpha != 255)
                rgb = overWhite(premultiplied ? p : qPremultiply(p));
            if (ColourSet::nearWhite(rgb))
                used.add(rgb);
            putPixel(out, rgb);
        }
    }
    if (!seeThrough)
        return {std::move(bitmap), std::nullopt};

    std::optional<uint32_t> key = used.unusedNearWhite(ColourSet::kNear);
    if (!key) {
        forEachPixel(source, bitmap, [&](uint8_t* out, uint32_t alpha) {
            if (alpha != 0)
                used.add(pixelAt(out));
        });
        key = used.unusedNearWhite(255);
    }
    // A picture of every colour has none to spare: its see-through pixels turn white.
    if (key != kLikelyKey)
        forEachPixel(source, bitmap, [&](uint8_t* out, uint32_t alpha) {
            if (alpha == 0)
                putPixel(out, key.value_or(0xFFFFFF));
        });
    if (!key)
        return {std::move(bitmap), std::nullopt};

    // A corner that is see-through already, else the one that shows least.
    if (!corner) {
        int leastAlpha = 256;
        for (PictureCorner c : {PictureCorner::LeftTop, PictureCorner::LeftBottom, PictureCorner::RightTop,
                                PictureCorner::RightBottom}) {
            const int alpha = qAlpha(source.pixel(cornerPixel(source, c)));
            if (alpha < leastAlpha) {
                leastAlpha = alpha;
                corner = c;
            }
        }
    }
    const QPoint keyPixel = cornerPixel(source, *corner);
    putPixel(rows + keyPixel.y() * stride + keyPixel.x() * 3, *key);
    return {std::move(bitmap), corner};
}

}  // namespace pendra
