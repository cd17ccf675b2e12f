// The "TMetafile" data layout: reading, writing back, sizes, and bad input.
#include "platform/error.h"
#include "platform/metafile.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

#include "metafile_support.h"
#include "picture_tools.h"

namespace pendra {
namespace {

using namespace test;

// The length counts its own four bytes, so an empty metafile is written as 4 and one of 100 bytes
// as 104. The bytes are wrapped as they are, so a damaged metafile still gets a length that fits
// it and the failure has to come from its contents.
QByteArray dataOf(const QByteArray& metafile)
{
    ByteWriter w;
    w.writeInt32(static_cast<int32_t>(metafile.size() + 4));
    w.writeBytes(metafile);
    return w.take();
}

// Goes through writeData, so the result starts with the length field and compares directly with
// dataOf.
QByteArray written(const Metafile& m)
{
    ByteWriter w;
    m.writeData(w);
    return w.take();
}

// The reader must end exactly behind the metafile, since a picture's data may be followed by more
// in a stream. The check is an EXPECT because ASSERT needs a function returning void.
Metafile readBack(const QByteArray& data)
{
    ByteReader r(data);
    Metafile m = Metafile::fromData(r);
    EXPECT_TRUE(r.atEnd());
    return m;
}

// Gives neighbouring pixels different colours, so swapped rows or columns would show. Depths up to
// 8 use a palette of 2^bits entries; above that the colours are direct, and every channel stays
// within 0 to 200.
Bitmap sampleBitmap(int bitsPerPixel)
{
    Bitmap b(7, 5, bitsPerPixel);
    if (bitsPerPixel <= 8) {
        std::vector<Color> palette;
        for (int i = 0; i < (1 << bitsPerPixel); ++i)
            palette.push_back(rgb(i * 37 % 256, i * 91 % 256, i * 13 % 256));
        // Must come before the pixel loop, which picks its colours from the bitmap's own palette.
        // At 8 bits, pixel (6, 4) takes entry 6 + 12 = 18.
        b.setPalette(palette);
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            b.setPixel(x, y, bitsPerPixel <= 8 ? b.palette()[(x + 3 * y) % b.palette().size()] : rgb(x * 30, y * 50, 200 - x * y));
    return b;
}

// The data block holds only a length and the bytes, so `kind` is what the reader has to recognise
// from the bytes themselves.
struct RoundTrip {
    const char* name;
    QByteArray metafile;
    Metafile::Kind kind;
};

// Both Windows entries must already carry the placeable header, because reading adds one where it
// is absent and the bytes would then differ.
std::vector<RoundTrip> roundTrips()
{
    return {
        {"LibreOffice EMF", readFixture("metafiles/shapes.emf"), Metafile::Kind::Enhanced},
        {"LibreOffice placeable WMF", readFixture("metafiles/shapes.wmf"), Metafile::Kind::Windows},
        {"EMF from a bitmap", Metafile::fromBitmap(sampleBitmap(24), Metafile::Kind::Enhanced).bytes(),
         Metafile::Kind::Enhanced},
        {"WMF from a bitmap", Metafile::fromBitmap(sampleBitmap(8), Metafile::Kind::Windows).bytes(),
         Metafile::Kind::Windows},
    };
}

// A picture's Data block: the class name, then the metafile's data.
QByteArray pictureBlock(const QByteArray& data)
{
    ByteWriter w;
    w.writeShortString("TMetafile");
    w.writeBytes(data);
    return w.take();
}

TEST(MetafileData, ReadThenWrittenGivesTheSameBytes)
{
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        // readFixture returns an empty array for a file it cannot open, so this reports an
        // unreadable fixture before it looks like a parsing error.
        ASSERT_FALSE(c.metafile.isEmpty());
        QByteArray data = dataOf(c.metafile);
        Metafile m = readBack(data);
        EXPECT_EQ(m.kind(), c.kind);
        EXPECT_EQ(written(m), data);
        EXPECT_EQ(written(readBack(written(m))), data);

        QByteArray block = pictureBlock(data);
        ByteReader r(block);
        Picture picture;
        picture.readData(r);
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(picture.className(), "TMetafile");
        ByteWriter out;
        // Writes from a copy, so copying a picture has to keep the metafile's exact bytes too.
        Picture(picture).writeData(out);
        EXPECT_EQ(out.bytes(), block);
    }
}

TEST(MetafileData, PictureFilesByExtension)
{
    for (const char* name : {"metafiles/shapes.emf", "metafiles/shapes.wmf"}) {
        SCOPED_TRACE(name);
        Picture picture;
        picture.loadFromFile(test::fixturePath(name));
        ASSERT_EQ(picture.className(), "TMetafile");
        EXPECT_EQ(picture.width(), 189);
        Bitmap b = picture.toBitmap();
        // The sizes are asserted first because the pixel reads below need coordinates inside the
        // bitmap.
        ASSERT_EQ(b.width(), 189);
        ASSERT_EQ(b.height(), 89);
        EXPECT_EQ(b.pixel(44, 29), clRed);
        EXPECT_EQ(b.pixel(144, 29), clBlue);
        EXPECT_EQ(b.pixel(100, 29), clWhite);
    }
}

TEST(MetafileData, SizeComesFromFrameOrPlaceableBox)
{
    // Both fixtures are the same 49.93 × 23.47 mm drawing (frame 0..4993 × 0..2347,
    // placeable box 4994 × 2348 at 2540 per inch): 189 × 89 pixels at 96 per inch.
    Metafile emf = Metafile::fromBytes(readFixture("metafiles/shapes.emf"));
    Metafile wmf = Metafile::fromBytes(readFixture("metafiles/shapes.wmf"));
    EXPECT_EQ(emf.width(), 189);
    EXPECT_EQ(emf.height(), 89);
    EXPECT_EQ(wmf.width(), 189);
    EXPECT_EQ(wmf.height(), 89);
    for (auto kind : {Metafile::Kind::Enhanced, Metafile::Kind::Windows}) {
        Metafile m = Metafile::fromBitmap(sampleBitmap(24), kind);
        EXPECT_EQ(m.width(), 7);
        EXPECT_EQ(m.height(), 5);
    }
}

// Reads a little-endian word; `at + 1` must lie inside the array. The casts to uint8_t keep a byte
// of 0x80 or more from being sign-extended into the high half.
uint16_t word(const QByteArray& b, int at) { return static_cast<uint16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// A Windows metafile without the placeable header is written with one: its window in
// hundredths of a millimetre at 2540 per inch, or in pixels at 96 per inch when the
// hundredths do not fit 16 bits; without a window, the box of what its records draw, in
// their units at 96 per inch. The written form then reads back unchanged.
TEST(MetafileData, WindowsMetafileWithoutPlaceableHeaderGetsOne)
{
    // `box` is left, top, right, bottom as stored in the header, `inch` the units per inch beside
    // it, and `size` the width and height in pixels.
    struct Case {
        const char* name;
        QByteArray bits;
        int box[4];
        uint16_t inch;
        int size[2];
    };
    // The placeable header takes 22 bytes: a four-byte key, eight words and a checksum word.
    // Dropping them with mid(22) leaves a plain metafile.
    QByteArray placed = readFixture("metafiles/shapes.wmf");
    // A red rectangle (50, 20)-(150, 80) and an ellipse (-50, -20)-(0, 10), without a pen.
    QByteArray drawing = WmfBuilder(0, 0)
                             .record(0x02FC, {0, 0x00FF, 0, 0})
                             .record(0x012D, {0})
                             .record(0x02FA, {5, 0, 0, 0, 0})
                             .record(0x012D, {1})
                             .record(0x041B, {80, 150, 20, 50})
                             .record(0x0418, {10, 0, -20, -50})
                             .bytes(false);
    // Window extents are stored height first, so {50, 120} is 120 × 50 pixels: 120 × 2540 / 96 =
    // 3175 and 50 × 2540 / 96 = 1322.9, rounded to 1323. A width of 4994 would become about
    // 132133, too large for 16 bits, so it stays in pixels.
    Case cases[] = {
        {"small window", WmfBuilder(0, 0).record(0x020C, {50, 120}).bytes(false), {0, 0, 3175, 1323}, 2540, {120, 50}},
        {"window too wide for hundredths", placed.mid(22), {0, 0, 4994, 2348}, 96, {4994, 2348}},
        {"no window", drawing, {-50, -20, 150, 80}, 96, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile m = readBack(dataOf(c.bits));
        const QByteArray& out = m.bytes();
        ASSERT_EQ(out.size(), 22 + c.bits.size());
        EXPECT_EQ(out.mid(22), c.bits);
        EXPECT_EQ(word(out, 0) | uint32_t{word(out, 2)} << 16, 0x9AC6CDD7u);
        int expected[] = {0, c.box[0], c.box[1], c.box[2], c.box[3], c.inch, 0, 0};
        // The cast to int16_t brings back negative edges: -50 is stored as 0xFFCE.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(int16_t(word(out, 4 + 2 * i)), expected[i]) << "word " << i + 2;
        // The checksum is the XOR of the ten words before it, and sits at byte 20.
        uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= word(out, 2 * i);
        EXPECT_EQ(word(out, 20), sum);
        EXPECT_EQ(m.width(), c.size[0]);
        EXPECT_EQ(m.height(), c.size[1]);
        EXPECT_EQ(written(readBack(written(m))), written(m));
    }
    // The drawing fills the picture: the rectangle its right part, the ellipse its top left.
    QImage image = played(Metafile::fromBytes(drawing), 200, 100, QRect(0, 0, 200, 100));
    // The box starts at (-50, -20), so everything moves by (50, 20) and the rectangle's corner
    // lands on (100, 40). The points checked lie just inside and just outside that corner.
    EXPECT_EQ(rgbAt(image, 101, 41), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 198, 98), 0xFF0000u);
    EXPECT_TRUE(isWhite(image, 98, 38));
    EXPECT_EQ(inkBox(image), QRect(0, 0, 200, 100));
}

// Takes the array by value, so the caller's fixture stays intact for the next case. All four bytes
// from `at` must already exist.
QByteArray withInt32(QByteArray b, int at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

TEST(MetafileData, BadInputFailsAsAnInvalidMetafile)
{
    QByteArray emf = readFixture("metafiles/shapes.emf");
    QByteArray wmf = readFixture("metafiles/shapes.wmf");
    // A polygon of three points whose count field says more.
    auto emfPolygon = [](int32_t count) {
        // Four bounds, the count and three points of two values make 11 values, 52 bytes with type
        // and size. A count of 0x20000001 times 8 bytes a point wraps to 8 in 32 bits, which would
        // seem to fit.
        return EmfBuilder(1000, 1000).record(3, {0, 0, 10, 10, count, 0, 0, 10, 0, 10, 10}).bytes();
    };
    auto wmfPolygon = [](int16_t count) { return WmfBuilder(100, 100).record(0x0324, {count, 0, 0, 10, 0, 10, 10}).bytes(); };
    struct Case {
        const char* name;
        QByteArray data;  // the Data block
    };
    // An enhanced record stores its type first, so its size is patched four bytes in; a Windows
    // record starts with its size, counted in words.
    Case cases[] = {
        {"neither kind", dataOf(QByteArray("not a metafile at all, just some text"))},
        {"empty metafile", dataOf(QByteArray())},
        {"length below four", withInt32(dataOf(emf), 0, 3)},
        {"length past the block", withInt32(dataOf(emf), 0, static_cast<int32_t>(emf.size() + 100))},
        {"EMF cut inside a record", dataOf(emf.left(500))},
        {"EMF cut before EOF", dataOf(emf.left(1924))},
        {"EMF record size past the data", dataOf(withInt32(emf, 452 + 4, 0x10000))},
        {"EMF record size not a multiple of four", dataOf(withInt32(emf, 452 + 4, 77))},
        {"EMF point count larger than the record", dataOf(emfPolygon(4))},
        {"EMF point count that wraps when multiplied", dataOf(emfPolygon(0x20000001))},
        {"EMF without EOF", dataOf(EmfBuilder(100, 100).bytes(false))},
        {"WMF cut inside a record", dataOf(wmf.left(2300))},
        {"WMF record size past the data", dataOf(withInt32(wmf, 2264, 0x7FFF))},
        {"WMF point count larger than the record", dataOf(wmfPolygon(4))},
        {"WMF without EOF", dataOf(WmfBuilder(100, 100).bytes(true, false))},
        {"WMF without placeable header or window that draws nothing",
         dataOf(WmfBuilder(100, 100).record(0x0102, {1}).bytes(false))},
    };
    // With the true count of three both polygons must load, which shows that the cases with larger
    // counts fail for the count alone.
    ASSERT_EQ(emfPolygon(3).size(), EmfBuilder(1000, 1000).bytes().size() + 52);
    EXPECT_NO_THROW(Metafile::fromBytes(emfPolygon(3)));
    EXPECT_NO_THROW(Metafile::fromBytes(wmfPolygon(3)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand because the error's kind and message are checked as well; an exception of
        // another type leaves the block and fails the test.
        try {
            ByteReader r(c.data);
            Metafile::fromData(r);
            ADD_FAILURE() << "read without an error";
        } catch (const PendraError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidMetafile) << e.userMessage().toStdString();
            // Errors of the records inside are wrapped once, not at every level.
            EXPECT_EQ(e.userMessage().count(QStringLiteral("メタファイルが不正です")), 1) << e.userMessage().toStdString();
        }
    }
    // Through a picture, bad data of the known class fails and leaves the picture as it was.
    Picture picture;
    picture.setBitmap(Bitmap(2, 2, 24));
    // Picks the case cut inside a record by position, so a case inserted before it changes what is
    // tested here. The class name still reads correctly, and the failure comes only from the
    // metafile behind it.
    QByteArray block = pictureBlock(cases[4].data);
    ByteReader r(block);
    EXPECT_THROW(picture.readData(r), PendraError);
    EXPECT_EQ(picture.className(), "TBitmap");
}

// A placeable header claims its box: a Picture Data block of a few dozen bytes may claim
// tens of thousands of pixels a side. Drawn, it is stretched into the item; made into a
// bitmap (for printing and turning) at its own size, it is refused beyond the largest
// picture, before any pixel is allocated.
TEST(MetafileData, AClaimedBoxLargerThanTheLargestPictureMakesNoBitmap)
{
    for (const QSize box : {QSize(32767, 32767), QSize(23000, 23000), QSize(8193, 4096)}) {
        SCOPED_TRACE(box.width());
        const QByteArray block = pictureBlock(dataOf(WmfBuilder(box.width(), box.height()).bytes()));
        Picture picture;
        ByteReader r(block);
        picture.readData(r);
        EXPECT_EQ(QSize(picture.width(), picture.height()), box);
        expectError([&] { picture.toBitmap(); }, QStringLiteral("メタファイルが大きすぎてビットマップにできません"),
                    "toBitmap");
        EXPECT_EQ(countNonWhite(played(*static_cast<const Metafile*>(picture.graphic()), 20, 20, QRect(0, 0, 20, 20))), 0);
    }
    const Bitmap largest = Metafile::fromBytes(WmfBuilder(8192, 4096).bytes()).toBitmap();
    EXPECT_EQ(QSize(largest.width(), largest.height()), QSize(8192, 4096));
}

}  // namespace
}  // namespace pendra
