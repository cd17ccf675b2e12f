// Pictures of today's raster formats made into 24-bit bitmaps: the see-through colour and
// its corner, partial alpha over white, the physical size a file states, and the files
// that are refused (damaged, cut, too large) or taken in part (an animation's first frame).
#include "picture_tools.h"
#include "platform/image_conversion.h"
#include "platform/picture_file.h"
#include "platform/raster_picture.h"
#include "test_support.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace pendra;
using namespace pendra::test;

namespace {

QRgb bitmapPixel(const Bitmap& b, int x, int y)
{
    const Color c = b.pixel(x, y);
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

QRgb cornerPixel(const Bitmap& b, PictureCorner corner)
{
    const int r = b.width() - 1, d = b.height() - 1;
    switch (corner) {
    case PictureCorner::LeftTop: return bitmapPixel(b, 0, 0);
    case PictureCorner::LeftBottom: return bitmapPixel(b, 0, d);
    case PictureCorner::RightTop: return bitmapPixel(b, r, 0);
    case PictureCorner::RightBottom: return bitmapPixel(b, r, d);
    }
    return 0;
}

// Every pixel of `b` whose colour is `key` is one of the see-through ones of `source`
// (or the corner given up), and every see-through one has it.
void expectSeeThroughExactly(const QImage& source, const Bitmap& b, QRgb key, QPoint givenUp = {-1, -1})
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const bool clear = qAlpha(source.pixel(x, y)) == 0 || QPoint(x, y) == givenUp;
            EXPECT_EQ(bitmapPixel(b, x, y) == key, clear) << x << "," << y;
        }
}

uint32_t crc32Of(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<uint32_t>(static_cast<uint32_t>(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<uint32_t>(crc32Of(body), crc.data());
    return chunk + body + crc;
}

// A valid PNG header that claims `w` × `h` pixels, with a few bytes of image data.
QByteArray claimedPng(uint32_t w, uint32_t h)
{
    QByteArray header(13, '\0');
    qToBigEndian<uint32_t>(w, header.data());
    qToBigEndian<uint32_t>(h, header.data() + 4);
    header[8] = 8;  // bits
    header[9] = 2;  // RGB
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray(16, 'x')) +
           pngChunk("IEND", {});
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

}  // namespace

// Opaque pixels keep their colours; wholly see-through ones take a colour used nowhere else
// (white's nearest neighbour that the picture leaves free) and a see-through corner holds
// it; partly see-through ones are laid over white.
TEST(ImageConversion, SeeThroughPixelsTakeAnUnusedColourAndPartialAlphaIsLaidOverWhite)
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    image.setPixel(2, 1, qRgb(255, 255, 254));  // white's nearest: the colour must avoid it
    image.setPixel(3, 1, qRgba(255, 0, 0, 128));
    image.setPixel(4, 0, qRgba(0, 0, 0, 0));
    image.setPixel(2, 3, qRgba(90, 90, 90, 0));
    const ConvertedImage c = ConvertImage(image);
    ASSERT_EQ(c.bitmap.bitsPerPixel(), 24);
    ASSERT_EQ(c.seeThroughCorner, PictureCorner::RightTop);
    EXPECT_EQ(bitmapPixel(c.bitmap, 0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(bitmapPixel(c.bitmap, 1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(bitmapPixel(c.bitmap, 3, 1), qRgb(255, 127, 127));
    const QRgb key = cornerPixel(c.bitmap, PictureCorner::RightTop);
    EXPECT_EQ(key, qRgb(255, 254, 255));
    expectSeeThroughExactly(image, c.bitmap, key);

    // A premultiplied file's channel above its alpha counts as the alpha.
    QImage premultiplied(2, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, 0x80FF4000);
    premultiplied.setPixel(1, 0, 0);
    EXPECT_EQ(bitmapPixel(ConvertImage(premultiplied).bitmap, 0, 0), qRgb(255, 191, 127));

    // An opaque image has no see-through colour, whatever its format.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8,
                                  QImage::Format_Grayscale8}) {
        const QImage source = image.convertToFormat(QImage::Format_RGB32).convertToFormat(format);
        const ConvertedImage opaque = ConvertImage(source);
        EXPECT_FALSE(opaque.seeThroughCorner) << format;
        for (QPoint p : {QPoint(0, 0), QPoint(2, 1), QPoint(4, 0)})
            EXPECT_EQ(bitmapPixel(opaque.bitmap, p.x(), p.y()), source.pixel(p) | 0xFF000000u) << format;
    }
}

// When every corner shows something, the least opaque one gives up its pixel, or the one
// an item already takes its transparent colour from.
TEST(ImageConversion, ACornerGivesUpItsPixelWhenNoneIsSeeThrough)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    image.setPixel(0, 2, qRgba(0, 0, 255, 200));
    const ConvertedImage chosen = ConvertImage(image);
    ASSERT_EQ(chosen.seeThroughCorner, PictureCorner::LeftBottom);
    expectSeeThroughExactly(image, chosen.bitmap, cornerPixel(chosen.bitmap, PictureCorner::LeftBottom), {0, 2});

    const ConvertedImage given = ConvertImage(image, PictureCorner::RightBottom);
    ASSERT_EQ(given.seeThroughCorner, PictureCorner::RightBottom);
    expectSeeThroughExactly(image, given.bitmap, cornerPixel(given.bitmap, PictureCorner::RightBottom), {3, 2});
    EXPECT_EQ(bitmapPixel(given.bitmap, 0, 2), qRgb(55, 55, 255)) << "over white";
}

// The committed pictures of each format, with and without see-through pixels and a stated
// physical size, become 24-bit bitmaps of their own size with the source's pixels.
TEST(RasterPictures, EachFormatBecomesABitmapOfItsPixels)
{
    struct Case {
        const char* file;
        bool clear, partial;
        std::optional<double> ppi;
    } cases[] = {
        {"opaque.png", false, false, {}},       {"clear.png", true, true, {}},
        {"clear-96dpi.png", true, true, 96.012}, {"opaque-300dpi.png", false, false, 299.9994},
        {"opaque.gif", false, false, {}},       {"clear.gif", true, false, {}},
        {"opaque.webp", false, false, {}},      {"clear.webp", true, true, {}},
        {"opaque-150dpi.tif", false, false, 150}, {"clear.tif", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const LoadedPicture p = LoadPictureFile(fixturePath(QStringLiteral("pictures/") + QLatin1String(c.file)));
        ASSERT_NE(p.picture.bitmap(), nullptr);
        const Bitmap& b = *p.picture.bitmap();
        EXPECT_EQ(b.bitsPerPixel(), 24);
        EXPECT_EQ(QSize(b.width(), b.height()), QSize(40, 30));
        EXPECT_EQ(p.pixelSize, QSize(40, 30));
        EXPECT_EQ(bitmapPixel(b, 15, 15), qRgb(255, 0, 0));
        EXPECT_EQ(bitmapPixel(b, 30, 10), qRgb(0, 0, 255));
        EXPECT_EQ(p.seeThroughCorner.has_value(), c.clear);
        if (c.clear) {
            EXPECT_EQ(p.seeThroughCorner, PictureCorner::LeftTop);
            const QRgb key = bitmapPixel(b, 0, 0);
            EXPECT_EQ(bitmapPixel(b, 9, 9), key);
            EXPECT_NE(bitmapPixel(b, 10, 0), key);
        }
        EXPECT_EQ(bitmapPixel(b, 25, 20), c.partial ? qRgb(127, 255, 127) : qRgb(0, 0, 255));
        ASSERT_EQ(p.inches.has_value(), c.ppi.has_value());
        if (c.ppi) {
            EXPECT_NEAR(p.inches->width(), 40 / *c.ppi, 1e-4);
            EXPECT_NEAR(p.inches->height(), 30 / *c.ppi, 1e-4);
            // An item takes the physical size in its label's pixels.
            EXPECT_EQ(p.itemSize(static_cast<int>(std::lround(*c.ppi * 2))), QSize(80, 60));
        } else {
            EXPECT_EQ(p.itemSize(300), QSize(40, 30));
        }
    }
}

// An animation gives its first frame; the kind is told by the content, whatever the name.
TEST(RasterPictures, AnimationsGiveTheirFirstFrameAndNamesDoNotMatter)
{
    const QByteArray gif = loadFile(fixturePath(QStringLiteral("pictures/animated.gif")));
    for (const char* name : {"a.gif", "A.GIF", "a.png", "a"}) {
        const LoadedPicture p = LoadPicture(gif, QFileInfo(QLatin1String(name)).suffix());
        ASSERT_NE(p.picture.bitmap(), nullptr) << name;
        EXPECT_EQ(bitmapPixel(*p.picture.bitmap(), 20, 15), qRgb(255, 0, 0)) << name;
    }
}

// Damaged and cut files of every format, and claims of more pixels than a picture may
// have, fail with the format's message before anything is decoded.
TEST(RasterPictures, DamagedCutAndOversizedFilesAreRefused)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(qRgba(0, 128, 255, 200));
    const QByteArray gif = loadFile(fixturePath(QStringLiteral("pictures/opaque.gif")));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"PNG cut", encoded(image, "png").chopped(30), "PNG 画像が不正です"},
        {"PNG damaged", encoded(image, "png").replace(60, 8, "garbage!"), "PNG 画像が不正です"},
        {"PNG signature only", QByteArray("\x89PNG\r\n\x1A\n", 8), "PNG 画像が不正です"},
        {"GIF cut in its frame", gif.chopped(6), "GIF 画像が不正です"},
        {"GIF header only", gif.left(13), "GIF 画像が不正です"},
        {"WebP cut", encoded(image, "webp").chopped(20), "WebP 画像が不正です"},
        {"TIFF cut", encoded(image, "tiff").left(200), "TIFF 画像が不正です"},
        {"PNG of 30000 × 30000", claimedPng(30000, 30000), "画像が大きすぎます（30000 × 30000 ピクセル）"},
        {"PNG of 2^31 × 2", claimedPng(0x7FFFFFFF, 2), "PNG 画像が不正です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectError([&] { LoadPicture(c.bytes, QStringLiteral("png")); }, QString::fromUtf8(c.message), c.what);
    }
    // Just within the limit, the claim is believed and the cut data refused.
    expectError([&] { LoadPicture(claimedPng(1 << 12, 1 << 13), QStringLiteral("png")); },
                QStringLiteral("PNG 画像が不正です"), "largest claim");
    expectError([] { RequirePictureFits(QSize(1 << 13, (1 << 12) + 1)); }, QStringLiteral("画像が大きすぎます"),
                "one row over");
}
