/*
 * Builds first-generation label files in memory, value by value, and checks what
 * ReadFirstGeneration makes of them. The helpers chain into one stream in the order the reader
 * takes it: a header with the counts of shapes and texts, then the text records, then the shape
 * and image records. The tests pass such a stream through bytesOf into a LabelDocument and compare
 * its items, layers and background. The counts given to header must fit the records that follow,
 * except where a read is meant to fail.
 */
#include "document/first_generation.h"

#include "document_samples.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::bytesOf;
using pendra::test::shortString;

namespace {

// Packs each value as four bytes, lowest first, whatever the byte order of the machine: 0x201
// becomes 01 02 00 00. The cast to unsigned comes before the shift, so a negative value gives its
// two's complement bytes.
std::string ints(const std::vector<int32_t>& values)
{
    std::string s;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// The count of shapes stands before the count of texts, although the text records come first in
// the file.
std::string header(int32_t shapes, int32_t texts, int32_t fill = 2)
{
    return ints({shapes, texts, fill, clRed, clBlue});
}

// The defaults let a case name just the fields it changes, as in {.effect = 6, .arcUp = 1}; the
// other values of the record are fixed in textRecord.
struct TextRecord {
    std::string text = "abc";
    int32_t effect = 0;
    int32_t arcDown = 0;
    int32_t arcUp = 0;
    int32_t left = 11;
};

// Each string follows a count that takes in its length byte: "abc" is stored as 4, then 3 and the
// letters. The literal 6 belongs to "Arial" in the same way, so another font name needs another
// count.
std::string textRecord(const TextRecord& r)
{
    return ints({100, 20, r.left, 12, static_cast<int32_t>(r.text.size()) + 1}) + shortString(r.text) + ints({6}) +
           shortString("Arial") + ints({18, clGreen, 1, 0, 0x100, 0x201, r.effect, 99, clAqua, 1, 2, 3, 4, 5, 33}) +
           ints({r.arcDown, r.arcUp});
}

// The seven values up to the code are common to the shapes; `further` must hold what the code
// calls for, which is one colour for code 0, or a direction and two colours for codes 3 to 5.
std::string shapeRecord(int32_t code, int32_t left, const std::vector<int32_t>& further)
{
    return ints({40, 30, left, 6, 1, 3, code}) + ints(further);
}

// The file and info headers of a bitmap of 24 bits per pixel, with no colour table.
std::string bitmapHeaders(int32_t width, int32_t height, int32_t fileSize = 0, int32_t imageSize = 0)
{
    // One plane and 24 bits, as two 16-bit numbers. The explicit length 4 is needed because the
    // literal holds a zero byte and would otherwise end after its first byte.
    return "BM" + ints({fileSize, 0, 54, 40, width, height}) + std::string("\x01\x00\x18\x00", 4) +
           ints({0, imageSize, 0, 0, 0, 0});
}

// A 2 × 2 bitmap of 24 bits per pixel: 14 + 40 + 2 rows of 8 bytes.
std::string tinyBitmap()
{
    std::string bmp = bitmapHeaders(2, 2, 70, 16);
    // Pixels are stored blue, green, red, and the bottom row comes first: red and green below,
    // blue and white above. Two pixels take 6 bytes, so two zero bytes pad each row to a multiple
    // of four.
    bmp += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8) + std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    return bmp;
}

}  // namespace

// The label size is not in the file: the reader sets 460 and 140 pixels and derives the
// millimetres from the resolution, dropping the fraction. 460 × 25.4 / 96 = 121.7 gives 121, and
// 140 × 25.4 / 120 = 29.6 gives 29.
TEST(FirstGeneration, EmptyFileGivesTheFixedCdLabel)
{
    struct Case {
        int ppi;
        int32_t outer, inner;
    };
    for (const Case c : {Case{96, 121, 37}, Case{120, 97, 29}}) {
        LabelDocument d;
        // Marks the document as changed first, so that the check of Modified below proves that the
        // read clears the mark.
        d.Undo.UndoChanged(true);
        ReadFirstGeneration(bytesOf(header(0, 0, 4)), d, c.ppi);
        EXPECT_EQ(d.Kind, lkCD);
        EXPECT_EQ(d.LabelWidthPx, 460);
        EXPECT_EQ(d.LabelHeightPx, 460);
        EXPECT_EQ(d.InnerDiameterPx, 140);
        EXPECT_EQ(d.LabelWidthMm, c.outer);
        EXPECT_EQ(d.LabelHeightMm, c.outer);
        EXPECT_EQ(d.InnerDiameterMm, c.inner);
        EXPECT_EQ(d.ItemCount(), 0);
        EXPECT_EQ(d.Layers, (std::vector<Layer>{{kImageLayerName, true}, {kTextLayerName, true}}));
        EXPECT_EQ(d.BackFill, bfEllipseGradient);
        EXPECT_EQ(d.BackColor1, clRed);
        EXPECT_EQ(d.BackColor2, clBlue);
        EXPECT_FALSE(d.Modified());
    }
    LabelDocument d;
    // An unknown fill must leave this value alone, so it is set before the read.
    d.BackFill = bfVertGradient;
    ReadFirstGeneration(bytesOf(header(0, 0, 0x105)), d, 96);  // low byte 5: no such fill
    EXPECT_EQ(d.BackFill, bfVertGradient);
}

TEST(FirstGeneration, TextFieldsAndEffects)
{
    struct Case {
        TextRecord record;
        TTextTypes type;
        TTextStyles added;
    };
    // Effects 5 and 6 turn the text vertical, but an arc switch overrides the direction and keeps
    // the styles, as 6 with arcUp shows. With both arcs on, arcUp wins. The unknown effect 9 gives
    // plain horizontal text.
    const Case cases[] = {
        {{.effect = 0}, ttHorizone, {}},
        {{.effect = 3}, ttHorizone, {tsScan, tsGrad}},
        {{.effect = 5}, ttVertical, {tsScan}},
        {{.effect = 6}, ttVertical, {tsGrad}},
        {{.effect = 6, .arcUp = 1}, ttArcUp, {tsGrad}},
        {{.effect = 4, .arcDown = 1}, ttArcDn, {}},
        {{.effect = 0, .arcDown = 1, .arcUp = 0x300}, ttArcDn, {}},  // low bytes only
        {{.effect = 0, .arcDown = 1, .arcUp = 2}, ttArcUp, {}},
        {{.effect = 9}, ttHorizone, {}},
    };
    for (const Case& c : cases) {
        LabelDocument d;
        ReadFirstGeneration(bytesOf(header(0, 1) + textRecord(c.record)), d, 96);
        ASSERT_EQ(d.ItemCount(), 1);
        EXPECT_EQ(d.Header(0), (ItemHeader{ikText, 1}));
        const auto& t = d.ItemAs<TTextItem>(0);
        EXPECT_EQ(t.TextType, c.type) << c.record.effect;
        TTextStyles expected = c.added;
        // textRecord writes the switches 1, 0, 0x100 and 0x201 whatever the effect, so these two
        // styles are expected in each case; 0x100 has a zero low byte and adds nothing.
        expected.include(tsBold);
        expected.include(tsStrikeOut);  // 0x201: the low byte counts
        EXPECT_EQ(t.TextStyle, expected) << c.record.effect;
    }
    LabelDocument d;
    ReadFirstGeneration(bytesOf(header(0, 1) + textRecord({})), d, 96);
    const auto& t = d.ItemAs<TTextItem>(0);
    EXPECT_EQ(t.Text, "abc");
    EXPECT_EQ(t.FontName, "Arial");
    EXPECT_EQ(t.FontSize, 18);
    EXPECT_EQ(t.S_Color, clGreen);
    EXPECT_EQ(t.E_Color, clAqua);
    EXPECT_EQ(t.TextPich, 5);
    EXPECT_EQ(t.Angle, 33);
    EXPECT_EQ(t.Width, 100);
    EXPECT_EQ(t.Height, 20);
    EXPECT_EQ(t.Left, 11);
    EXPECT_EQ(t.Top, 12);
    // Half of the fixed label side of 460 pixels; the record itself holds no such value.
    EXPECT_EQ(t.ZeroX, 230);
    EXPECT_EQ(t.ZeroY, 230);
    EXPECT_EQ(t.PenWidth, 0);
}

TEST(FirstGeneration, ShapeCodes)
{
    struct Case {
        int32_t code;
        std::vector<int32_t> further;
        TDrawType type;
        TDrawStyle style;
        Color start, end;
    };
    // For codes 3 to 5 the first further value selects the gradient; one without a meaning, here
    // 7, falls back to dtLine while the ellipse of code 4 stays. Codes with a single colour leave
    // E_Color black. The unknown code 42 still reads one colour and becomes a rectangle.
    const Case cases[] = {
        {0, {clLime}, dtFlood, dsRect, clLime, clBlack},
        {2, {clLime}, dtFlood, dsRound, clLime, clBlack},
        {3, {0, clRed, clBlue}, dtVert, dsRect, clRed, clBlue},
        {4, {1, clRed, clBlue}, dtHorz, dsEllipse, clRed, clBlue},
        {5, {3, clRed, clBlue}, dtRect, dsRound, clRed, clBlue},
        {4, {7, clRed, clBlue}, dtLine, dsEllipse, clRed, clBlue},
        {7, {clTeal}, dtLine, dsEllipse, clTeal, clBlack},
        {42, {clTeal}, dtLine, dsRect, clTeal, clBlack},
    };
    for (const Case& c : cases) {
        LabelDocument d;
        ReadFirstGeneration(bytesOf(header(1, 0) + shapeRecord(c.code, 5, c.further)), d, 96);
        ASSERT_EQ(d.ItemCount(), 1);
        EXPECT_EQ(d.Header(0), (ItemHeader{ikShape, 0}));
        const auto& s = d.ItemAs<TShapeItem>(0);
        EXPECT_EQ(s.DrawType, c.type) << c.code;
        EXPECT_EQ(s.DrawStyle, c.style) << c.code;
        EXPECT_EQ(s.S_Color, c.start) << c.code;
        EXPECT_EQ(s.E_Color, c.end) << c.code;
        EXPECT_EQ(s.Left, 5);
        EXPECT_EQ(s.Width, 40);
        EXPECT_EQ(s.PenWidth, 3);
        EXPECT_TRUE(s.Scan);
        EXPECT_EQ(s.PenStyle, psSolid);
        EXPECT_EQ(s.Image.width(), 40);  // prepared
        EXPECT_EQ(s.Image.height(), 30);
    }
}

TEST(FirstGeneration, ImageRecordReadsABitmapOfItsOwnLength)
{
    // The seventh value, 9, stands where shapeRecord puts its code and makes this an image. The
    // bitmap follows with no length in front, so the shape behind it is found only if the reader
    // takes exactly the 70 bytes of the bitmap.
    const std::string image = ints({64, 48, 7, 8, 0, 9, 9, 2, 2, 0x101}) + tinyBitmap();
    LabelDocument d;
    ReadFirstGeneration(bytesOf(header(2, 0) + image + shapeRecord(0, 77, {clLime})), d, 96);
    ASSERT_EQ(d.ItemCount(), 2);  // no text: file order kept
    EXPECT_EQ(d.Header(0), (ItemHeader{ikImage, 0}));
    const auto& i = d.ItemAs<TImageItem>(0);
    EXPECT_EQ(i.Left, 7);
    EXPECT_EQ(i.Width, 64);
    EXPECT_TRUE(i.Scan);
    EXPECT_EQ(i.DrawStyle, dsRect);
    EXPECT_EQ(i.FormatCode, PictureFormat::Bitmap);
    ASSERT_NE(i.Picture.bitmap(), nullptr);
    EXPECT_EQ(i.Picture.width(), 2);
    EXPECT_EQ(i.Picture.bitmap()->pixel(0, 0), clBlue);  // the top row is stored last
    EXPECT_EQ(i.Picture.bitmap()->pixel(0, 1), clRed);
    EXPECT_EQ(d.ItemAs<TShapeItem>(1).Left, 77);
}

TEST(FirstGeneration, TextsComeOnTopAndShapesReverse)
{
    // With a text present the whole list is turned round: text, shape 1, shape 2 in the file
    // become shape 2, shape 1, text.
    LabelDocument d;
    ReadFirstGeneration(bytesOf(header(2, 1) + textRecord({}) + shapeRecord(0, 1, {clLime}) +
                                shapeRecord(6, 2, {clLime})),
                        d, 96);
    ASSERT_EQ(d.ItemCount(), 3);
    EXPECT_EQ(d.ItemAs<TShapeItem>(0).Left, 2);
    EXPECT_EQ(d.ItemAs<TShapeItem>(1).Left, 1);
    EXPECT_EQ(d.Header(2), (ItemHeader{ikText, 1}));
}

TEST(FirstGeneration, BadFilesFailAndKeepWhatWasRead)
{
    // Announces more shapes than the cases supply, so the reader goes on past the text, which then
    // counts as one kept item.
    const std::string good = header(3, 1) + textRecord({});
    struct Case {
        std::string bytes;
        const char* message;
        int itemsKept;
    };
    // A string count includes the length byte, so 0 and 300 lie on either side of the valid range.
    // The count of 2000000000 has no records behind it and must end at the missing data. A
    // negative bitmap height counts by its magnitude: 1000 rows of 3000 bytes plus 54 bytes of
    // headers.
    const Case cases[] = {
        {header(0, 1) + ints({1, 2, 3, 4, 0}), "1～256", 0},
        {header(0, 1) + ints({1, 2, 3, 4, 300}) + std::string(300, 'a'), "1～256", 0},
        {good + ints({1, 1, 1, 1, 0, 0, 9, 2, 2, 0}) + "XM" + std::string(60, '\0'), "ビットマップ", 1},
        {good + ints({1, 1, 1, 1, 0, 0, 9, 2, 2, 0}) + tinyBitmap().substr(0, 60), "途中で終わっています", 1},
        {good + shapeRecord(0, 1, {clLime}) + shapeRecord(1, 1, {}), "途中で終わっています", 2},
        {ints({2000000000, 0, 0, 0}) + "abcd", "途中で終わっています", 0},
        // The bitmap's length follows from its headers, counted without wrapping.
        {good + ints({1, 1, 1, 1, 0, 0, 9, 2, 2, 0}) + bitmapHeaders(1000, -1000) + std::string(100, '\0'), "で 3000054 バイト必要", 1},
        {good + ints({1, 1, 1, 1, 0, 0, 9, 2, 2, 0}) + bitmapHeaders(0x7FFFFFFF, 0x7FFFFFFF) + std::string(100, '\0'),
         "大きさ 2147483647 × 2147483647 は読めません", 1},
    };
    for (const Case& c : cases) {
        LabelDocument d;
        try {
            ReadFirstGeneration(bytesOf(c.bytes), d, 96);
            ADD_FAILURE() << c.message;
        } catch (const PendraError& e) {
            EXPECT_TRUE(e.userMessage().contains(QString::fromUtf8(c.message)))
                << c.message << " / " << e.userMessage().toStdString();
        }
        // A failed read does not roll back: the items before the failure stay, and both layers
        // exist even when no item was read.
        EXPECT_EQ(d.ItemCount(), c.itemsKept) << c.message;
        EXPECT_EQ(d.Layers.size(), 2u);
    }
}
