// Icons: the best entry of icons ImageMagick writes (with AND masks and PNG entries), icons
// made from bitmaps that other tools read, and bad directories.
#include "picture_tools.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/icon_codec.h"
#include "platform/icon_image.h"

#include <gtest/gtest.h>

using namespace pendra;
using namespace pendra::test;

namespace {

// A picture with a transparent corner, as ImageMagick makes it.
QString magickSource(int size, const QString& dir)
{
    const QString path = dir + QString("/source%1.png").arg(size);
    const QString s = QString::number(size);
    // The expression sets alpha to 0 where column plus row is below half the size, and to 1
    // elsewhere. At size 16 that clears the pixels with i+j below 8, so (0, 0) is transparent and
    // (15, 15) opaque.
    if (!convertWithImageMagick({"-size", s + "x" + s, "gradient:red-blue", "-alpha", "on", "-channel", "A", "-fx",
                                 QString("i+j<%1?0:1").arg(size / 2), "+channel", path}))
        return {};
    return path;
}

// Nothing is called on the icon after it is built, so the constructor itself has to find the fault
// and throw.
void expectInvalid(const QByteArray& bytes, const char* what)
{
    expectError([&] { IconImage icon(bytes); }, QStringLiteral("アイコンが不正です"), what, ErrorKind::InvalidIcon);
}

}  // namespace

TEST(Icon, DrawsTheBestEntryOfIconsImageMagickWrites)
{
    const QString dir = temporaryFolder();
    const QString small = magickSource(16, dir), medium = magickSource(32, dir), large = magickSource(256, dir);
    PENDRA_REQUIRE_TOOL(!small.isEmpty(), "ImageMagick");
    struct Case {
        const char* name;
        QStringList inputs;
        QStringList options;
        QString expected;  // the entry that should show
        // Acts as a switch: 0 compares with the source picture, any other value with ImageMagick's
        // own reading of the icon.
        int tolerance;
    } cases[] = {
        {"32-bit entries with alpha", {small, medium}, {}, medium, 0},
        {"PNG entry beside a bitmap entry", {small, large}, {}, large, 0},
        // A palette entry has no alpha: the AND mask makes the corner transparent.
        {"4-bit entry with mask", {medium}, {"-type", "PaletteAlpha", "-colors", "16"}, medium, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/made.ico";
        ASSERT_TRUE(convertWithImageMagick(c.inputs + c.options + QStringList{path}));
        const QByteArray bytes = loadFile(path);
        const IconImage icon(bytes);
        const QImage expected(c.expected);
        EXPECT_EQ(icon.width(), expected.width());
        EXPECT_EQ(icon.height(), expected.height());
        // The icon keeps the whole file as it was given, including the entries that are not drawn.
        EXPECT_EQ(icon.data(), bytes);
        // Transparent where the source is, opaque elsewhere.
        EXPECT_EQ(qAlpha(icon.image().pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.image().pixel(icon.width() - 1, icon.height() - 1)), 255);
        if (c.tolerance == 0) {
            EXPECT_EQ(maxDifference(icon.image(), expected), 0);
        } else {
            // Sixteen colours cannot reproduce the source gradient, so the reference here is the
            // same icon file decoded by ImageMagick.
            const auto magick = readWithImageMagick(path);
            ASSERT_TRUE(magick);
            // ImageMagick reads the palette entry's mask too: the same pixels.
            EXPECT_EQ(maxDifference(icon.image(), *magick), 0);
        }
    }
}

TEST(Icon, IconsMadeFromBitmapsAreReadByOtherTools)
{
    // The third bitmap is wider than 256, more than the one-byte width of a directory entry can
    // express.
    Bitmap opaque(20, 12, 24), keyed(20, 12, 8), large(300, 260, 24);
    for (Bitmap* b : {&opaque, &keyed, &large})
        for (int y = 0; y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x)
                b->setPixel(x, y, x < 5 ? clWhite : rgb(x * 12 % 256, y * 20 % 256, 90));
    keyed.setTransparent(true);
    keyed.setTransparentColor(clWhite);
    for (const Bitmap* b : {&opaque, &keyed, &large}) {
        SCOPED_TRACE(b->width());
        const auto icon = IconImage::fromBitmap(*b);
        // The expected picture comes from the bitmap, not from the formula above, so colours the
        // 8-bit format could not hold exactly do not count as errors. ARGB32 is needed because
        // setPixel on an indexed image would take 0 as a palette index.
        QImage expected = b->toImage().convertToFormat(QImage::Format_ARGB32);
        if (b->transparent())
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < 5; ++x)
                    expected.setPixel(x, y, 0);
        EXPECT_EQ(maxDifference(icon->image(), expected), 0);
        // White is expected from the keyed bitmap too, although its icon is transparent at this
        // pixel.
        EXPECT_EQ(icon->toBitmap().pixel(0, 0), clWhite);
        // The first image follows the 6-byte header and one 16-byte directory entry, at offset 22.
        // It must be a PNG for width 300 and must not be one for width 20.
        EXPECT_EQ(icon->data().mid(6 + 16, 4) == QByteArray("\x89PNG", 4), b->width() > 256);
        const QString path = saveFile(icon->data(), "ours.ico");
        const auto magick = readWithImageMagick(path);
        const auto pillow = readWithPillow(path);
        PENDRA_REQUIRE_TOOL(magick && pillow, "ImageMagick or Pillow");
        EXPECT_EQ(maxDifference(*magick, expected), 0) << "ImageMagick";
        EXPECT_EQ(maxDifference(*pillow, expected), 0) << "Pillow";
    }
}

TEST(Icon, RefusesDirectoriesThatDoNotFitTheBytes)
{
    const QByteArray good = IconImage::fromBitmap(Bitmap(4, 4, 24))->data();
    // Changes one little-endian field in a fresh copy, so the rest of the icon stays valid and
    // each case tests a single fault. For example, 5000 (0x1388) at offset 4 is stored as 88 13.
    auto patched = [&](int at, uint32_t value, int size) {
        QByteArray b = good;
        for (int i = 0; i < size; ++i)
            b[at + i] = static_cast<char>(value >> (8 * i));
        return b;
    };
    expectInvalid(QByteArray(), "empty");
    // The cuts fall inside the header, right after it, one byte short of the directory's end at
    // 22, inside the bitmap header, and before the last byte.
    for (qsizetype cut : {qsizetype{3}, qsizetype{6}, qsizetype{21}, qsizetype{40}, good.size() - 1})
        expectInvalid(good.left(cut), "truncated");
    expectInvalid(patched(2, 2, 2), "a cursor");
    expectInvalid(patched(0, 1, 2), "reserved field set");
    expectInvalid(patched(4, 0, 2), "no entries");
    // 5000 entries of 16 bytes would need a directory of 80000 bytes.
    expectInvalid(patched(4, 5000, 2), "more entries than bytes");
    expectInvalid(patched(18, 0, 4), "entry inside the directory");
    // Adding the entry's size to this offset in 32 bits would wrap round to a small number and
    // seem to fit.
    expectInvalid(patched(18, 0xFFFFFFF0, 4), "entry past the end");
    // As a signed 32-bit number this size is -256, so a signed comparison would let it through.
    expectInvalid(patched(14, 0xFFFFFF00, 4), "entry size past the end");
    expectInvalid(patched(22, 0, 4), "entry header size 0");
    expectInvalid(patched(26, 0x7FFFFFFF, 4), "entry claiming 2G pixels");
    QByteArray badPng = good;
    badPng.replace(22, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    expectInvalid(badPng, "broken PNG entry");
    // A PNG entry of a few hundred bytes claiming 2^31 × 2^31 pixels.
    QByteArray hugePng = IconImage::fromBitmap(Bitmap(300, 300, 24))->data();
    // The bitmap must be wider than 256 to get a PNG entry. Width and height follow the PNG's
    // 8-byte signature and the 8 bytes of chunk length and type, hence 16.
    hugePng.replace(22 + 16, 8, QByteArray::fromHex("7fffffff7fffffff"));
    expectInvalid(hugePng, "huge PNG entry");
}
