// Windows bitmap files: our writer's layout, agreement with ImageMagick and Pillow, the
// layouts other programs write, and bad input.
#include "picture_tools.h"
#include "platform/bitmap.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pendra;
using namespace pendra::test;

namespace {

// A depth and the header it is written with; os2 selects the short OS/2 header instead of the
// Windows one.
struct Format {
    int bits;
    bool os2;
};
const Format kFormats[] = {{1, false}, {4, false}, {8, false}, {15, false}, {16, false},
                           {24, false}, {32, false}, {1, true},  {8, true},  {24, true}};

// A bitmap whose every pixel is exact in its format: a palette of distinct colours, or
// full-intensity mixes for 15 and 16 bits, any colour above.
Bitmap pattern(int bits, bool os2, int w = 13, int h = 5)
{
    Bitmap b(w, h, bits);
    if (b.hasPalette()) {
        std::vector<Color> p;
        // The entries are distinct because 255 - i differs for each i up to 255. Entry 1, for
        // example, is (37, 254, 16).
        for (int i = 0; i < (1 << bits); ++i)
            p.push_back(rgb((i * 37) & 0xFF, 255 - i, (i * 11 + 5) & 0xFF));
        b.setPalette(p);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // One number per pixel drives all three cases below. For pixel (1, 1) it is 10, which
            // above 16 bits gives the colour (34, 18, 198) once each product is cut to a byte.
            const int i = x * 7 + y * 3;
            Color c = rgb((i * 29) & 0xFF, (i * 53) & 0xFF, (i * 71) & 0xFF);
            if (b.hasPalette())
                c = b.palette()[static_cast<size_t>(i) % b.palette().size()];
            else if (bits < 24)
                c = rgb((i & 1) ? 255 : 0, (i & 2) ? 255 : 0, (i & 4) ? 255 : 0);
            b.setPixel(x, y, c);
        }
    if (os2) {
        // The OS/2 layout comes only from reading such a file: make one from ours.
        QByteArray file = b.writeFile();
        b = Bitmap::readFile(file);
        ByteWriter core;
        // The 14-byte file header is taken over as it is; its file size and pixel offset still
        // describe the Windows file and are replaced below.
        core.writeBytes(file.left(14));
        // The OS/2 header is 12 bytes long, this length included, and holds width and height in 16
        // bits each, then the planes and the depth.
        core.writeUInt32(12);
        core.writeUInt16(static_cast<uint16_t>(w));
        core.writeUInt16(static_cast<uint16_t>(h));
        core.writeUInt16(1);
        core.writeUInt16(static_cast<uint16_t>(bits));
        // OS/2 colour entries are three bytes, blue first, without the fourth byte of the Windows
        // table.
        for (Color c : b.palette()) {
            core.writeUInt8(static_cast<uint8_t>(blueOf(c)));
            core.writeUInt8(static_cast<uint8_t>(greenOf(c)));
            core.writeUInt8(static_cast<uint8_t>(redOf(c)));
        }
        // The pixel rows are the same in both layouts and end the file, so they can be taken from
        // its right end unchanged.
        const qsizetype rows = static_cast<qsizetype>(b.bytesPerLine()) * h;
        core.writeBytes(file.right(rows));
        QByteArray bytes = core.take();
        const uint32_t offBits = static_cast<uint32_t>(bytes.size() - rows);
        for (int i = 0; i < 4; ++i) {
            // Writes the file size at offset 2 and the pixel offset at offset 10, low byte first.
            // At 8 bits and 13 × 5 the rows take 5 × 16 = 80 bytes after 14 + 12 + 768 = 794, so
            // the size is 874, stored as 6A 03 00 00.
            bytes[2 + i] = static_cast<char>(bytes.size() >> (8 * i));
            bytes[10 + i] = static_cast<char>(offBits >> (8 * i));
        }
        b = Bitmap::readFile(bytes);
        b.setPixel(0, 0, b.pixel(0, 0));  // changed: written in our own layout from now on
    }
    return b;
}

// Header fields are read straight from their file offsets, so the layout is checked apart from how
// Bitmap reads its own files.
uint32_t u32(const QByteArray& b, int at) { ByteReader r(b); r.seek(static_cast<size_t>(at), "test"); return r.readUInt32("test"); }
uint16_t u16(const QByteArray& b, int at) { ByteReader r(b); r.seek(static_cast<size_t>(at), "test"); return r.readUInt16("test"); }

void expectSamePixels(const Bitmap& b, const QImage& image, const char* who)
{
    EXPECT_EQ(maxDifference(b.toImage(), image), 0) << who;
}

// Checks the kind of the error as well as its message, so a refusal for some other reason does not
// pass as an invalid bitmap.
void expectInvalid(const QByteArray& bytes, const char* what)
{
    expectError([&] { Bitmap::readFile(bytes); }, QStringLiteral("ビットマップが不正です"), what, ErrorKind::InvalidBitmap);
}

}  // namespace

TEST(BmpCodec, WritesTheWindowsLayoutAndReadsItBack)
{
    for (const Format& f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.bits << (f.os2 ? " OS/2" : ""));
        const Bitmap b = pattern(f.bits, f.os2);
        // The sizes expected below depend on the layout, so a pattern that came back in the other
        // one stops the test here.
        ASSERT_EQ(b.os2Layout(), f.os2);
        const QByteArray file = b.writeFile();
        const int headerSize = f.os2 ? 12 : 40;
        const int fileBits = f.bits == 15 ? 16 : f.bits;
        // Only 16 bits needs masks: three of four bytes, because an uncompressed 16-bit file is
        // read as 5-5-5, which is what 15 bits writes.
        const int masks = f.bits == 16 ? 12 : 0;
        const int entries = f.bits <= 8 ? (1 << f.bits) * (f.os2 ? 3 : 4) : 0;
        EXPECT_EQ(file.left(2), QByteArray("BM"));
        EXPECT_EQ(u32(file, 2), static_cast<uint32_t>(file.size()));
        // For 8 bits in the Windows layout the pixels start at 14 + 40 + 0 + 256 × 4 = 1078.
        EXPECT_EQ(u32(file, 10), static_cast<uint32_t>(14 + headerSize + masks + entries));
        // The rows reach exactly to the end of the file, with nothing after them.
        EXPECT_EQ(u32(file, 10) + static_cast<uint32_t>(b.bytesPerLine() * b.height()), static_cast<uint32_t>(file.size()));
        EXPECT_EQ(u32(file, 14), static_cast<uint32_t>(headerSize));
        // The depth lies 14 bytes into the Windows header but 10 into the OS/2 one, in both cases
        // after the 14-byte file header.
        EXPECT_EQ(u16(file, f.os2 ? 24 : 28), fileBits);
        if (!f.os2) {
            // Compression 3 says that colour masks follow the header; 0 is plain rows.
            EXPECT_EQ(u32(file, 30), f.bits == 16 ? 3u : 0u) << "compression";
            EXPECT_EQ(static_cast<int32_t>(u32(file, 22)), 5) << "bottom-up height";
        }
        if (f.bits == 16) {
            // The masks start right behind the headers, at 14 + 40 = 54, in the order red, green,
            // blue.
            EXPECT_EQ((std::vector<uint32_t>{u32(file, 54), u32(file, 58), u32(file, 62)}),
                      (std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}));
        }
        const Bitmap back = Bitmap::readFile(file);
        EXPECT_EQ(back, b);
        EXPECT_EQ(back.os2Layout(), f.os2);
        // Writing what was just read gives the same bytes again, so opening and saving does not
        // alter a file.
        EXPECT_EQ(back.writeFile(), file);
        // The last file row is the top picture row.
        EXPECT_EQ(file.right(b.bytesPerLine()), QByteArray(reinterpret_cast<const char*>(b.scanLine(0)), b.bytesPerLine()));
    }
}

TEST(BmpCodec, ImageMagickAndPillowReadOurFiles)
{
    for (const Format& f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.bits << (f.os2 ? " OS/2" : ""));
        const Bitmap b = pattern(f.bits, f.os2);
        const QString path = saveFile(b.writeFile(), QStringLiteral("ours.bmp"));
        // Two independent readers are asked, so a mistake shared by our own reader and writer does
        // not go unseen.
        const auto magick = readWithImageMagick(path);
        const auto pillow = readWithPillow(path);
        PENDRA_REQUIRE_TOOL(magick && pillow, "ImageMagick or Pillow")
        expectSamePixels(b, *magick, "ImageMagick");
        expectSamePixels(b, *pillow, "Pillow");
    }
}

TEST(BmpCodec, ReadsWhatImageMagickWritesAndKeepsItsBytes)
{
    const QString dir = temporaryFolder();
    const QString source = dir + "/source.png";
    // Turning the gradient makes the colours change along the rows as well as testing the row
    // order, and "!" forces 17 × 9 whatever the proportions. 17 pixels at 24 bits take 51 bytes,
    // so the rows need padding.
    PENDRA_REQUIRE_TOOL(convertWithImageMagick({"-size", "17x9", "gradient:red-blue", "-rotate", "90", "-resize", "17x9!",
                                                "-type", "TrueColor", source}),
                        "ImageMagick")
    struct Case {
        // An entry in options that ends in a colon is not an option but ImageMagick's format
        // prefix for the output name; it has to be the last one.
        const char* name;
        QStringList options;
        int bits;
    } cases[] = {
        {"v5_24.bmp", {"-type", "TrueColor"}, 24},
        {"v3_24.bmp", {"-type", "TrueColor", "BMP3:"}, 24},
        {"os2_24.bmp", {"-type", "TrueColor", "BMP2:"}, 24},
        {"v3_8.bmp", {"-type", "Palette", "-colors", "40", "BMP3:"}, 8},
        {"rle8.bmp", {"-type", "Palette", "-colors", "40", "-compress", "RLE", "BMP3:"}, 8},
        {"v3_4.bmp", {"-type", "Palette", "-colors", "16", "BMP3:"}, 4},
        {"v3_1.bmp", {"-type", "Bilevel", "BMP3:"}, 1},
        {"v5_565.bmp", {"-define", "bmp:subtype=RGB565"}, 16},
        {"v5_555.bmp", {"-define", "bmp:subtype=RGB555"}, 16},
        {"v5_32.bmp", {"-alpha", "on", "-channel", "A", "-evaluate", "set", "100%"}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString target = dir + "/" + c.name;
        QStringList args = {source};
        args += c.options;
        if (args.last().endsWith(':')) {
            // The prefix is taken off the arguments and joined to the file name, as in "BMP3:"
            // followed by the path. Without it ImageMagick goes by the file's extension.
            const QString prefix = args.takeLast();
            target = prefix + target;
        }
        ASSERT_TRUE(convertWithImageMagick(args << target));
        // The prefix is only for ImageMagick's command line; the file on disk has the plain name.
        const QString path = dir + "/" + c.name;
        const QByteArray bytes = loadFile(path);
        const Bitmap b = Bitmap::readFile(bytes);
        // A 5-5-5 file says 16 bits in its header but is held as 15, so both count as 16 here.
        EXPECT_EQ(b.bitsPerPixel() == 15 ? 16 : b.bitsPerPixel(), c.bits);
        const auto magick = readWithImageMagick(path);
        ASSERT_TRUE(magick);
        expectSamePixels(b, *magick, "ImageMagick");
        // An unchanged bitmap gives back the very bytes it was read from, so run-length rows and
        // longer headers survive.
        EXPECT_EQ(b.writeFile(), bytes);
        // Changed, it is written in our layout and still reads the same.
        Bitmap changed = b;
        // Writing a pixel's own colour back leaves the picture as it was but counts as a change,
        // so the kept bytes are no longer used.
        changed.setPixel(0, 0, changed.pixel(0, 0));
        const QByteArray ours = changed.writeFile();
        EXPECT_EQ(u32(ours, 2), static_cast<uint32_t>(ours.size()));
        EXPECT_EQ(Bitmap::readFile(ours), b);
    }
}

TEST(BmpCodec, ReadsTopDownRowsAndMasks)
{
    // 2 × 2, 32 bits with masks in a 40-byte header, rows top-down: red, green / blue, white.
    ByteWriter w;
    w.writeBytes(std::string_view("BM"));
    // The whole file: file header, info header, three masks and four pixels of four bytes, 82
    // bytes.
    w.writeUInt32(14 + 40 + 12 + 16);
    w.writeUInt32(0);
    // The pixels start behind the masks, at 66.
    w.writeUInt32(14 + 40 + 12);
    w.writeUInt32(40);
    w.writeInt32(2);
    // A negative height marks rows stored from the top.
    w.writeInt32(-2);
    w.writeUInt16(1);
    w.writeUInt16(32);
    w.writeUInt32(3);
    // The rest of the 40-byte header: image size, two resolutions and two colour counts, for which
    // zero is allowed.
    for (int i = 0; i < 5; ++i)
        w.writeUInt32(0);
    // Masks x8R8G8B8 shifted: red in the top byte.
    w.writeUInt32(0xFF000000);
    w.writeUInt32(0x00FF0000);
    w.writeUInt32(0x0000FF00);
    // Each pixel has the bits of its mask: 0xFF000000 is full red here, and white leaves the
    // lowest byte at zero because no mask covers it.
    for (uint32_t px : {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0xFFFFFF00u})
        w.writeUInt32(px);
    const QByteArray file = w.take();
    const Bitmap b = Bitmap::readFile(file);
    EXPECT_EQ(b.pixel(0, 0), clRed);
    EXPECT_EQ(b.pixel(1, 0), clLime);
    EXPECT_EQ(b.pixel(0, 1), clBlue);
    EXPECT_EQ(b.pixel(1, 1), clWhite);
    // Unchanged, the file keeps its top-down rows and its unusual masks.
    EXPECT_EQ(b.writeFile(), file);
    Bitmap changed = b;
    changed.setPixel(0, 0, clBlack);
    const QByteArray ours = changed.writeFile();
    // A change brings our own layout, so the height turns positive; the pixels read back below
    // show that the rows were turned round with it.
    EXPECT_EQ(static_cast<int32_t>(u32(ours, 22)), 2) << "written bottom-up";
    const Bitmap back = Bitmap::readFile(ours);
    EXPECT_EQ(back.pixel(0, 0), clBlack);
    EXPECT_EQ(back.pixel(1, 1), clWhite);
}

namespace {

// A palette bitmap file with `bits` per pixel, `compression` and the given pixel data.
QByteArray rleFile(int bits, uint32_t compression, int w, int h, const QByteArray& data)
{
    ByteWriter out;
    // The palette is always full, 16 or 256 entries, which goes with the zero colour count written
    // further down.
    const int entries = 1 << bits;
    out.writeBytes(std::string_view("BM"));
    out.writeUInt32(static_cast<uint32_t>(14 + 40 + entries * 4 + data.size()));
    out.writeUInt32(0);
    out.writeUInt32(static_cast<uint32_t>(14 + 40 + entries * 4));
    out.writeUInt32(40);
    out.writeInt32(w);
    out.writeInt32(h);
    out.writeUInt16(1);
    out.writeUInt16(static_cast<uint16_t>(bits));
    out.writeUInt32(compression);
    out.writeUInt32(static_cast<uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i)
        out.writeUInt32(0);
    // Entry 5 becomes 0x050505, so any one channel of a pixel gives its palette index back;
    // indices() relies on this.
    for (int i = 0; i < entries; ++i)
        out.writeUInt32(static_cast<uint32_t>(i * 0x010101));  // grey i
    out.writeBytes(data);
    return out.take();
}

// The tests split their text into neighbouring literals, one per code, which the compiler joins
// before this decodes them.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Palette index of every pixel, rows from the top, "." for index 0.
std::string indices(const Bitmap& b)
{
    std::string s;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // Works only for the grey palette of rleFile, where the red channel equals the index.
            const int i = redOf(b.pixel(x, y));
            // Indices from 10 on become letters: 12 gives 'a' + 2 = 'c'.
            s += i == 0 ? '.' : static_cast<char>(i < 10 ? '0' + i : 'a' + i - 10);
        }
        // Closes each row, so a wrong row length shows in the compared text.
        s += '|';
    }
    return s;
}

}  // namespace

TEST(BmpCodec, DecodesRunLengthRows)
{
    // Bottom row first. RLE8: run of 3 × 5; absolute 1 2 3 (padded); end of line;
    // delta (2, 1) skipping a row; run of 2 × 9; end of bitmap.
    const Bitmap rle8 = Bitmap::readFile(rleFile(8, 1, 6, 3, hex("0305" "000301020300" "0000" "00020201" "0209" "0001")));
    // The first line, 555 then 123, is the bottom row and so comes last here. The delta moves from
    // the start of the middle row to column 2 of the top one; pixels that no code touches keep
    // index 0.
    EXPECT_EQ(indices(rle8), "..99..|......|555123|");
    // RLE4: run of 5 pixels alternating 1 and 2; absolute 3 4 5 (padded to a word); end of line; 4 × f.
    const Bitmap rle4 = Bitmap::readFile(rleFile(4, 2, 8, 2, hex("0512" "00033450" "0000" "04ff" "0001")));
    // A count of 5 with the byte 12 alternates its two halves, 1 2 1 2 1, and the absolute 3 4 5
    // completes the eight pixels. The last half byte, 0, is filler and draws nothing.
    EXPECT_EQ(indices(rle4), "ffff....|12121345|");
    // Runs beyond the row's end are cut, not written past it.
    const Bitmap wide = Bitmap::readFile(rleFile(8, 1, 2, 1, hex("0507" "0001")));
    // The run asks for five pixels in a row of two: two are set and the other three dropped.
    EXPECT_EQ(indices(wide), "77|");
}

TEST(BmpCodec, RefusesBadFiles)
{
    // An 8-bit file of 14 + 40 + 1024 + 80 = 1158 bytes, which each case below damages in one
    // place.
    const QByteArray good = pattern(8, false).writeFile();
    expectInvalid(QByteArray(), "empty");
    expectInvalid("BA" + good.mid(2), "no BM");
    // The cuts fall after the signature, within and right after the file header, within the info
    // header, one byte before its end at 54, within the colour table, and one byte before the end
    // of the pixels.
    for (int length : {2, 13, 14, 20, 53, 100, static_cast<int>(good.size()) - 1})
        expectInvalid(good.left(length), "truncated");
    // Returns a copy of the good file with one field overwritten, low byte first; size is 2 for
    // the 16-bit depth field.
    auto patched = [&](int at, uint32_t value, int size = 4) {
        QByteArray b = good;
        for (int i = 0; i < size; ++i)
            b[at + i] = static_cast<char>(value >> (8 * i));
        return b;
    };
    expectInvalid(patched(14, 20), "header size 20");
    expectInvalid(patched(14, 0xFFFFFFF0), "header larger than the file");
    expectInvalid(patched(18, 0), "width 0");
    expectInvalid(patched(22, 0), "height 0");
    expectInvalid(patched(28, 7, 2), "7 bits");
    expectInvalid(patched(30, 4), "JPEG inside");
    // Compression 2 goes with 4 bits a pixel only, and the good file has 8.
    expectInvalid(patched(30, 2), "RLE4 with 8 bits");
    expectInvalid(patched(46, 100000), "colour table past the end");
    // More pixels than the bytes hold: refused before the pixels are allocated.
    expectInvalid(patched(18, 1 << 24), "16M wide");
    // The height is signed, so this is a top-down picture of 16777216 rows; its size has to be
    // judged without the sign.
    expectInvalid(patched(22, static_cast<uint32_t>(-(1 << 24))), "16M high top-down");
    // The largest positive width: its row length in bits no longer fits 32 bits, so the check has
    // to calculate in a wider type.
    expectInvalid(patched(18, 0x7FFFFFFF), "2G wide");
    // Two bytes of data stand against 2^40 pixels. In the case after it the data is long enough:
    // 140000 bytes at 256 pixels each would allow 35840000, more than the 8193 × 4096 = 33558528
    // claimed, so only the limit on the picture's size refuses it.
    expectInvalid(rleFile(8, 1, 1 << 20, 1 << 20, hex("0001")), "RLE claiming a terapixel");
    // Run lengths may claim 256 pixels a byte: beyond the largest picture, refused all the same.
    expectInvalid(rleFile(8, 1, 8193, 4096, QByteArray(140000, '\0')), "RLE of more pixels than the largest picture");
    // The run 04 05 is complete, but 00 03 announces three literal bytes and the data ends there.
    expectInvalid(rleFile(8, 1, 4, 4, hex("0405" "0003")), "RLE cut in an absolute run");
    // Here the second byte of the escape is missing, so the reader must not look at it before
    // checking the length.
    expectInvalid(rleFile(8, 1, 4, 4, hex("0405" "00")), "RLE cut in an escape");
}
