// JPEG pictures: decoding what ImageMagick writes, encoding that other tools read, keeping
// the encoded data, and bad input.
#include "picture_tools.h"
#include "platform/error.h"
#include "platform/jpeg_codec.h"
#include "platform/jpeg_image.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace pendra;
using namespace pendra::test;

namespace {

// Smooth colours, which JPEG keeps close.
Bitmap smooth(int w, int h)
{
    // Dividing by w - 1 and h - 1 makes the last column and row reach 255, so both sizes must be
    // at least 2. With w = 37, x = 18 gives red 127.
    Bitmap b(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, rgb(x * 255 / (w - 1), y * 255 / (h - 1), 128));
    return b;
}

// A JPEG of `w` × `h` made by ImageMagick with `options`, or an empty array without it.
QByteArray magickJpeg(const QStringList& options, int w = 40, int h = 24)
{
    const QString path = temporaryFolder() + "/made.jpg";
    QStringList args = {"-size", QString("%1x%2").arg(w).arg(h), "gradient:orange-navy", "-swirl", "90"};
    // ImageMagick works through its arguments in order, so the options stand after the gradient
    // they act on and before the output path.
    if (!convertWithImageMagick(args + options + QStringList{path}))
        return {};
    return loadFile(path);
}

// The message gives the reason in Japanese, not libjpeg's English text.
void expectInvalid(const QByteArray& bytes, const char* what, const QString& reason)
{
    expectError([&] { decodeJpeg(bytes); }, QStringLiteral("JPEG イメージが不正です: ") + reason, what);
}

}  // namespace

TEST(Jpeg, DecodesWhatImageMagickWrites)
{
    struct Case {
        const char* name;
        QStringList options;
        int tolerance;  // CMYK goes through ImageMagick's own colour conversion
    } cases[] = {
        {"baseline", {"-quality", "90"}, 0},
        {"progressive", {"-interlace", "Plane"}, 0},
        {"greyscale", {"-colorspace", "Gray"}, 0},
        {"4:4:4", {"-sampling-factor", "1x1"}, 0},
        {"Adobe CMYK", {"-colorspace", "CMYK"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = magickJpeg(c.options);
        PENDRA_REQUIRE_TOOL(!jpeg.isEmpty(), "ImageMagick");
        const Bitmap b = decodeJpeg(jpeg);
        EXPECT_EQ(jpegSize(jpeg), QSize(40, 24));
        // Greyscale and CMYK files come out as 24-bit bitmaps as well.
        EXPECT_EQ(b.bitsPerPixel(), 24);
        const auto magick = readWithImageMagick(saveFile(jpeg, "in.jpg"));
        ASSERT_TRUE(magick);
        // A tolerance of 0 demands identical pixels, so a change to how the decoder upsamples
        // chroma or does its inverse transform can fail here.
        EXPECT_LE(maxDifference(b.toImage(), *magick), c.tolerance);
    }
}

TEST(Jpeg, OtherToolsReadWhatWeEncode)
{
    // Neither side is a multiple of 8 (37 = 4 × 8 + 5, 21 = 2 × 8 + 5), so the blocks at the right
    // and bottom edges are only partly filled.
    const Bitmap source = smooth(37, 21);
    const QByteArray jpeg = encodeJpeg(source);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8\xFF\xE0"));  // JFIF
    // The identifier follows the start marker, the APP0 marker and the segment length, two bytes
    // each.
    EXPECT_EQ(jpeg.mid(6, 5), QByteArray("JFIF", 5));
    const Bitmap back = decodeJpeg(jpeg);
    EXPECT_LE(maxDifference(back.toImage(), source.toImage()), 12) << "lossy, but close";

    const QString path = saveFile(jpeg, "ours.jpg");
    const auto magick = readWithImageMagick(path);
    const auto pillow = readWithPillow(path);
    PENDRA_REQUIRE_TOOL(magick && pillow, "ImageMagick or Pillow");
    // The other tools are compared with our decoded picture, not the source, so the loss from
    // compression drops out and the match can be exact.
    EXPECT_EQ(maxDifference(back.toImage(), *magick), 0);
    EXPECT_EQ(maxDifference(back.toImage(), *pillow), 0);
    QProcess quality;
    // A JPEG does not store its quality; ImageMagick estimates it from the quantization tables.
    quality.start("identify", {"-format", "%Q", path});
    ASSERT_TRUE(quality.waitForFinished());
    EXPECT_EQ(quality.readAllStandardOutput(), QByteArray("75")) << "the encoder's default quality";
    // Every pixel format is encoded by its colours (halves of whole blocks, kept nearly exact).
    for (int bits : {1, 4, 8, 15, 16, 32}) {
        // The edge at x = 8 lies on a block boundary, so no 8 × 8 luminance block contains both
        // halves. The right half keeps what a new bitmap holds.
        Bitmap halves(16, 16, bits);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                halves.setPixel(x, y, clWhite);
        EXPECT_LE(maxDifference(decodeJpeg(encodeJpeg(halves)).toImage(), halves.toImage()), 4) << bits;
    }
}

TEST(Jpeg, ImageKeepsItsEncodedDataAndEncodesPixelsWhenWritten)
{
    // The extra bytes show that the data is kept as given, neither cut at the end marker nor
    // encoded again.
    const QByteArray jpeg = encodeJpeg(smooth(16, 16)) + QByteArray("trailing bytes after EOI");
    const JpegImage read(jpeg);
    EXPECT_EQ(read.data(), jpeg);
    ByteWriter out;
    read.writeData(out);
    // writeData puts a 4-byte size before the data, which the next check reads back.
    EXPECT_EQ(out.bytes().mid(4), jpeg);
    EXPECT_EQ(ByteReader(out.bytes()).readInt32("size"), jpeg.size());

    const JpegImage pixelsOnly(smooth(9, 5));
    EXPECT_FALSE(pixelsOnly.hasData());
    EXPECT_EQ(pixelsOnly.width(), 9);
    ByteWriter written;
    pixelsOnly.writeData(written);
    // Writing encodes the pixels and keeps the result, even though the object is const.
    EXPECT_TRUE(pixelsOnly.hasData());
    EXPECT_EQ(written.bytes().mid(4), encodeJpeg(smooth(9, 5)));
    EXPECT_EQ(JpegImage(pixelsOnly.data()).width(), 9);
}

TEST(Jpeg, RefusesBadData)
{
    const QByteArray good = encodeJpeg(smooth(64, 48));
    expectInvalid(QByteArray(), "empty", "データが空です");
    expectInvalid("not a JPEG at all", "text", "JPEG ファイルではありません");
    // The shortest cut leaves only the start marker and the longest loses only the end marker.
    // libjpeg merely warns about a missing end marker, so decodeJpeg has to turn that into an
    // error.
    for (qsizetype cut : {qsizetype{2}, qsizetype{20}, qsizetype{200}, good.size() / 2, good.size() - 2})
        expectInvalid(good.left(cut), "truncated", "データが途中で終わっています");
    QByteArray corrupt = good;
    const qsizetype sof = corrupt.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    // The component count follows the marker, length, precision, height and width: 2 + 2 + 1 + 2 +
    // 2 = 9. The segment's length still covers three components.
    corrupt[sof + 9] = 7;  // seven components
    expectInvalid(corrupt, "bad frame header", "ファイルの構造が正しくありません");
    // 65000 × 65000 in a file of a few hundred bytes: refused before the pixels exist.
    QByteArray huge = good;
    // Height is at 5 and width at 7, high byte first: 0xFDE8 is 65000. That is below libjpeg's own
    // limit of 65500, so the refusal has to come from comparing the size with the data.
    for (int at : {5, 7}) {
        huge[sof + at] = static_cast<char>(0xFD);
        huge[sof + at + 1] = static_cast<char>(0xE8);
    }
    expectInvalid(huge, "huge", "65000 × 65000 の画素に対してデータが");
    // A bitmap without pixels cannot be encoded; only the error's type is checked.
    EXPECT_THROW(encodeJpeg(Bitmap()), PendraError);
}
