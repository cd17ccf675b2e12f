// Pictures: the Data block of every graphic class, loading picture files by their content,
// drawing stretched onto a canvas, and painting on bitmaps.
#include "picture_tools.h"
#include "test_support.h"
#include "platform/bitmap_graphic.h"
#include "platform/bytes.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/icon_image.h"
#include "platform/jpeg_codec.h"
#include "platform/jpeg_image.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

using namespace pendra;
using namespace pendra::test;

namespace {

// Serializes through the picture's own writer, so two pictures can be compared by the exact bytes
// they would store.
QByteArray dataOf(const Picture& p)
{
    ByteWriter out;
    p.writeData(out);
    return out.take();
}

// Every read made through here also checks that the reader took the whole block, because a reader
// that stops early would leave the next data in a stream misaligned. An error thrown by readData
// passes straight to the caller.
Picture readPicture(const QByteArray& block)
{
    Picture p;
    ByteReader in(block);
    p.readData(in);
    EXPECT_TRUE(in.atEnd());
    return p;
}

// The data follows the class name with no length in between; classes that want one get it from
// sized().
QByteArray block(std::string_view className, const QByteArray& data)
{
    ByteWriter out;
    out.writeShortString(className);
    out.writeBytes(data);
    return out.take();
}

// Bitmap and JPEG blocks carry this 32-bit byte count before their file bytes, while icon blocks
// go without it.
QByteArray sized(const QByteArray& data)
{
    ByteWriter out;
    out.writeInt32(static_cast<int32_t>(data.size()));
    out.writeBytes(data);
    return out.take();
}

// Uses only black and white, which even a 1-bit bitmap can hold. Pixels with an even x + y are
// black, so (0, 0) is black and (1, 0) is white.
Bitmap checker(int w, int h, int bits)
{
    Bitmap b(w, h, bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, ((x + y) & 1) ? clWhite : clBlack);
    return b;
}


}  // namespace

TEST(Picture, DataBlocksOfEveryGraphicReadAndWriteTheSameBytes)
{
    std::vector<std::pair<std::string, QByteArray>> blocks;
    for (int bits : {1, 4, 8, 15, 16, 24, 32})
        blocks.emplace_back("bitmap " + std::to_string(bits), block("TBitmap", sized(checker(7, 3, bits).writeFile())));
    // A byte count of 0 with nothing after it. The picture read from it must still not be
    // isEmpty(), since it holds a bitmap graphic, if one without content.
    blocks.emplace_back("empty bitmap", block("TBitmap", sized({})));
    blocks.emplace_back("our icon", block("TIcon", IconImage::fromBitmap(checker(16, 16, 24))->data()));
    blocks.emplace_back("our JPEG", block("TJPEGImage", sized(encodeJpeg(checker(16, 8, 24)))));
    const QString dir = temporaryFolder();
    // In `file`, %1 stands for the temporary folder, and a prefix such as BMP3: tells ImageMagick
    // which variant to write.
    struct Made {
        const char* name;
        const char* className;
        QStringList options;
        const char* file;
    } made[] = {
        {"ImageMagick RLE8", "TBitmap", {"-colors", "30", "-compress", "RLE"}, "BMP3:%1/m.bmp"},
        {"ImageMagick OS/2", "TBitmap", {}, "BMP2:%1/m.bmp"},
        {"ImageMagick V5", "TBitmap", {"-define", "bmp:subtype=RGB565"}, "%1/m.bmp"},
        {"ImageMagick icon", "TIcon", {"-alpha", "on"}, "%1/m.ico"},
        {"ImageMagick JPEG", "TJPEGImage", {"-interlace", "Plane"}, "%1/m.jpg"},
    };
    for (const Made& m : made) {
        const QString target = QString::fromLatin1(m.file).arg(dir);
        // Without ImageMagick the five made files are left out, and the count at the end of the
        // test then fails.
        if (!convertWithImageMagick(QStringList{"-size", "24x12", "gradient:red-blue"} + m.options + QStringList{target}))
            break;
        // Taking the part after the last slash also drops a format prefix: BMP3:/tmp/x/m.bmp
        // becomes m.bmp. Three entries share that name, so the bytes are loaded before the next
        // round overwrites the file.
        const QByteArray bytes = loadFile(dir + "/" + QString(target).section('/', -1));
        blocks.emplace_back(m.name, block(m.className, std::string_view(m.className) == "TIcon" ? bytes : sized(bytes)));
    }
    for (const auto& [name, data] : blocks) {
        SCOPED_TRACE(name);
        const Picture p = readPicture(data);
        ASSERT_FALSE(p.isEmpty());
        // Byte equality is required even for layouts our own writer would not choose, such as RLE8
        // or OS/2, so an unchanged graphic has to give back what it was read from.
        EXPECT_EQ(dataOf(p), data);
        const Picture copy = p;  // a copy is its own, with the same data
        EXPECT_EQ(dataOf(copy), data);
        EXPECT_EQ(copy, p);
    }
    // Seven bit depths, the empty bitmap, our icon and our JPEG make 10; the five ImageMagick
    // files bring it to 15.
    EXPECT_EQ(blocks.size(), 15u) << "some ImageMagick files were not made";
}

TEST(Picture, ChangedBitmapIsWrittenInTheWindowsLayout)
{
    Picture p = readPicture(block("TBitmap", sized(checker(5, 2, 8).writeFile())));
    ASSERT_NE(p.bitmap(), nullptr);
    // Changing the bitmap means the bytes it was read from no longer describe it. The pixel set
    // next, (5, 2), exists only after the resize from 5 x 2 to 6 x 3.
    p.bitmap()->resize(6, 3);
    p.bitmap()->setPixel(5, 2, clRed);
    const QByteArray data = dataOf(p);
    ByteReader in(data);
    EXPECT_EQ(in.readShortString("class"), "TBitmap");
    const int32_t n = in.readInt32("size");
    // The 12 bytes before the file are the name's length byte, the 7 letters of TBitmap and the
    // 4-byte count.
    EXPECT_EQ(static_cast<qsizetype>(n), data.size() - 12);
    EXPECT_EQ(in.readString(2, "BM"), "BM");
    EXPECT_EQ(in.readInt32("file size"), n);
    in.skip(4, "reserved");
    // Pixels start after the 14-byte file header, the 40-byte info header and a full palette of
    // 256 entries of 4 bytes: 1078.
    EXPECT_EQ(in.readInt32("offset"), 14 + 40 + 256 * 4);
    EXPECT_EQ(in.readInt32("header"), 40);
    EXPECT_EQ(in.readInt32("width"), 6);
    EXPECT_EQ(in.readInt32("height"), 3);
    EXPECT_EQ(readPicture(data).bitmap()->pixel(5, 2), clRed);
}

TEST(Picture, DataBlockFailuresAndUnknownClasses)
{
    Picture p;
    p.setBitmap(checker(2, 2, 24));
    const QByteArray before = dataOf(p);
    // An unknown class leaves the picture as it was and consumes the block.
    for (const char* name : {"TPngImage", "", "tbitmap"}) {
        // The block has no length an unknown class could be skipped by, so the reader has to take
        // everything up to the end. The name "tbitmap" shows that class names are matched with
        // their case.
        const QByteArray unknown = block(name, "whatever follows");
        ByteReader in(unknown);
        p.readData(in);
        EXPECT_TRUE(in.atEnd()) << name;
        EXPECT_EQ(dataOf(p), before) << name;
    }
    // Returns the read as a function, so that it runs inside expectError's try block and not while
    // the arguments are built.
    auto read = [&](const QByteArray& data) {
        return [data] { readPicture(data); };
    };
    const QString invalidBitmap = QStringLiteral("ビットマップが不正です");
    expectError(read(block("TBitmap", sized("PK\x03\x04 not a bitmap at all"))), invalidBitmap, "no BM");
    // The first 60 bytes hold the 54 bytes of headers and 6 of the 48 pixel bytes. The count in
    // front is 60 as well, so only the bitmap itself is incomplete.
    expectError(read(block("TBitmap", sized(checker(4, 4, 24).writeFile().left(60)))), invalidBitmap, "cut bitmap");
    // An empty expected message accepts any PendraError. Here just 2 of the count's 4 bytes are
    // left.
    expectError(read(block("TBitmap", sized("BM").left(2))), QString(), "size cut");
    // The count reads as 2147483647, while 2 bytes follow.
    expectError(read(block("TBitmap", QByteArray::fromHex("ffffff7f") + "BM")), QString(), "size beyond the block");
    expectError(read(block("TBitmap", QByteArray::fromHex("ffffffff"))), invalidBitmap, "negative size");
    expectError(read(block("TJPEGImage", sized("\xFF\xD8\xFF"))), QStringLiteral("JPEG イメージが不正です"), "cut JPEG");
    expectError(read(block("TJPEGImage", sized({}))), QStringLiteral("JPEG イメージが不正です"), "empty JPEG");
    // These six bytes are an icon directory that announces one image, but the entry describing it
    // is absent.
    expectError(read(block("TIcon", QByteArray::fromHex("000001000100"))), QStringLiteral("アイコンが不正です"),
                "icon without its entry");
    // The length byte promises 32 characters and 4 follow.
    expectError(read(QByteArray::fromHex("20") + "TBit"), QString(), "class name cut");
}

TEST(Picture, LoadsFilesOfTheKindTheirContentShows)
{
    const Bitmap b = checker(6, 4, 24);
    const QByteArray jpeg = encodeJpeg(b);
    const QByteArray icon = IconImage::fromBitmap(b)->data();
    const QByteArray emf = loadFile(fixturePath(QStringLiteral("metafiles/shapes.emf")));
    const QByteArray wmf = loadFile(fixturePath(QStringLiteral("metafiles/shapes.wmf")));
    // Without its placeable header a Windows metafile still shows its own header.
    const QByteArray bareWmf = wmf.mid(22);
    // Several names contradict their bytes on purpose: photo.bmp holds a JPEG, drawing.bmp a
    // metafile, and "picture" has no extension at all. The expected class follows the bytes each
    // time.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* className;
    } cases[] = {
        {"a.bmp", b.writeFile(), "TBitmap"},  {"a.jpg", jpeg, "TJPEGImage"},     {"a.jpeg", jpeg, "TJPEGImage"},
        {"a.ico", icon, "TIcon"},             {"a.dib", b.writeFile(), "TBitmap"}, {"PHOTO.JPG", jpeg, "TJPEGImage"},
        {"photo.bmp", jpeg, "TJPEGImage"},    {"picture", icon, "TIcon"},        {"A.EMF", emf, "TMetafile"},
        {"drawing.bmp", wmf, "TMetafile"},    {"drawing.dat", bareWmf, "TMetafile"},
    };
    for (const Case& c : cases) {
        Picture p;
        p.loadFromFile(saveFile(c.bytes, c.name));
        EXPECT_EQ(p.className(), c.className) << c.name;
        EXPECT_GT(p.width(), 0) << c.name;
    }
    // Content that shows no kind goes to the reader the extension names, in any case,
    // so that the message names what the file claims to be; without one, the bitmap reader.
    Picture p;
    // Gives the picture something to lose, so that the check after the failed loads can tell
    // whether it was kept.
    p.setBitmap(b);
    const QByteArray damaged = "\x01\x02 not a picture";
    expectError([&] { p.loadFromFile(saveFile(damaged, "A.JPG")); }, QStringLiteral("JPEG イメージが不正です"), ".JPG");
    expectError([&] { p.loadFromFile(saveFile(damaged, "a.Ico")); }, QStringLiteral("アイコンが不正です"), ".Ico");
    expectError([&] { p.loadFromFile(saveFile(damaged, "a.txt")); }, QStringLiteral("ビットマップが不正です"), ".txt");
    EXPECT_EQ(p.className(), "TBitmap") << "a failed load keeps the picture";
    expectError([&] { p.loadFromFile(temporaryFolder() + "/missing.bmp"); }, QStringLiteral("ファイル "), "missing",
                ErrorKind::FileNotFound);
}

TEST(Picture, DrawsStretchedAndConvertsToBitmap)
{
    // Four different colours, so that a mirrored or swapped drawing would show.
    Bitmap b(2, 2, 24);
    b.setPixel(0, 0, clRed);
    b.setPixel(1, 0, clLime);
    b.setPixel(0, 1, clBlue);
    b.setPixel(1, 1, clWhite);
    Picture pictures[3];
    pictures[0].setBitmap(b);
    pictures[1].setGraphic(IconImage::fromBitmap(b));
    pictures[2].setGraphic(std::make_unique<JpegImage>(b));
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.className());
        // The target rectangle covers pixels 2 to 5 each way, leaving a border that must stay
        // black; (1, 1) and (6, 6) are its nearest neighbours outside.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The inner scope ends the canvas before the image's pixels are read.
            Canvas canvas(&image, 96);
            p.draw(canvas, QRect(2, 2, 4, 4));
        }
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 0));
        if (p.className() != "TJPEGImage") {  // lossy
            // Each source pixel becomes a 2 x 2 square: (5, 3) lies in the square of source pixel
            // (1, 0), which is lime. Exact colours are expected, so stretching must not blend
            // neighbours.
            EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
            EXPECT_EQ(image.pixel(5, 3), qRgb(0, 255, 0));
            EXPECT_EQ(image.pixel(3, 4), qRgb(0, 0, 255));
            EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
        }
        const Bitmap converted = p.toBitmap();
        EXPECT_EQ(converted.width(), 2);
        EXPECT_EQ(converted.height(), 2);
    }
    EXPECT_EQ(pictures[0].toBitmap(), b);
    EXPECT_EQ(pictures[1].toBitmap().pixel(0, 1), clBlue);

    // A transparent bitmap leaves its transparent colour's pixels undrawn.
    pictures[0].bitmap()->setTransparent(true);
    // White is the colour of source pixel (1, 1), which covers (2, 2) to (3, 3) in the 4 x 4
    // image. That is why (3, 3) keeps the black background below while (0, 0) turns red.
    pictures[0].bitmap()->setTransparentColor(clWhite);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        Canvas canvas(&image, 96);
        pictures[0].draw(canvas, QRect(0, 0, 4, 4));
        Picture().draw(canvas, QRect(0, 0, 4, 4));  // an empty picture draws nothing
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_TRUE(Picture().toBitmap().isEmpty());
}

TEST(BitmapPainter, PaintsIntoTheBitmapInItsOwnFormat)
{
    // Covers palette and direct-colour formats, since painting has to find red in either kind and
    // leave the depth as it was.
    for (int bits : {4, 8, 16, 24}) {
        Bitmap b(10, 6, bits);
        const QByteArray before = b.writeFile();
        {
            BitmapPainter painter(b);
            // The bitmap is examined only after this scope has ended the painter.
            painter.canvas().setBrush(clRed);
            // The right and bottom edges are exclusive: columns 2 to 4 and rows 1 to 3 are filled.
            // So (4, 3) is the last red pixel, and (5, 3) and (2, 4) lie just outside.
            painter.canvas().fillRect(2, 1, 5, 4);
        }
        EXPECT_EQ(b.bitsPerPixel(), bits);
        EXPECT_EQ(b.pixel(2, 1), clRed) << bits;
        EXPECT_EQ(b.pixel(4, 3), clRed) << bits;
        EXPECT_EQ(b.pixel(5, 3), clBlack) << bits;
        EXPECT_EQ(b.pixel(2, 4), clBlack) << bits;
    }
}
