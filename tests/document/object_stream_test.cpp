/*
 * Pins the bytes that label items are written to and what the reader makes of such bytes. Expected
 * streams are put together by hand from length-prefixed strings and type codes and compared with,
 * or searched for in, the output of streamOf. Similar bytes with parts altered go to
 * ReadObjectStream to try its tolerance and its errors. Reading fills an item the caller has
 * already made, so the type is chosen before the stream is looked at.
 */
#include "document/object_stream.h"

#include "document/shape_image.h"
#include "document_samples.h"
#include "platform/error.h"

#include <gtest/gtest.h>

// GCC 12 warns wrongly about overlapping copies in "literal" + std::string (its bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using namespace pendra;
using pendra::test::bytesOf;
using pendra::test::shortString;
using pendra::test::streamOf;

namespace {

// The signature, the class name and an empty object name. A property list follows it, then two
// zero bytes: one ends the properties, the other the child objects.
std::string header(std::string_view className) { return "TPF0" + shortString(className) + shortString(""); }

// Reads into a fresh item, so a property missing from the stream shows its default. If end is
// given, it receives the position behind the stream, for bytes with more data after it.
template <class T>
T readAs(const QByteArray& bytes, std::size_t* end = nullptr)
{
    T item;
    ByteReader in(bytes);
    ReadObjectStream(in, item);
    if (end)
        *end = in.position();
    return item;
}

// Gives the message of the failure, or an empty string when the read succeeds, so a search for
// some text in it also fails if nothing was thrown.
template <class T>
QString readError(const std::string& bytes)
{
    T item;
    const QByteArray data = bytesOf(bytes);
    ByteReader in(data);
    try {
        ReadObjectStream(in, item);
    } catch (const PendraError& e) {
        return e.userMessage();
    }
    return {};
}

}  // namespace

TEST(ObjectStream, LineOfDefaultsIsTheSixtyFourBytesExample)
{
    TLineItem line;
    line.PenWidth = 1;
    const std::string expected = header("TLineItem") + shortString("PenWidth") + "\x02\x01" +
                                 shortString("PenColor") + "\x07" + shortString("clBlack") +
                                 shortString("PenStyle") + "\x07" + shortString("psSolid") + std::string(2, '\0');
    // The header takes 15 bytes (4 + 10 + 1), PenWidth 11, PenColor and PenStyle 18 each and the
    // closing zeros 2, which makes 64.
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(streamOf(line), bytesOf(expected));
}

TEST(ObjectStream, TagAndScanPosAreWrittenOnlyAwayFromTheirDefaults)
{
    TImageItem image;
    const QByteArray plain = streamOf(image);
    EXPECT_FALSE(plain.contains("Tag"));
    EXPECT_FALSE(plain.contains("ScanPos"));
    EXPECT_FALSE(plain.contains("Picture.Data"));  // an empty picture has no entry

    image.Tag = 3;
    image.ScanPos = spRightTop;
    const QByteArray tagged = streamOf(image);
    EXPECT_TRUE(tagged.startsWith(bytesOf(header("TImageItem") + shortString("Tag") + "\x02\x03" + shortString("Angle"))));
    EXPECT_TRUE(tagged.contains(bytesOf(shortString("ScanPos") + "\x07" + shortString("spRightTop"))));
    EXPECT_TRUE(readAs<TImageItem>(plain).Picture.isEmpty());
}

TEST(ObjectStream, IntegersTakeTheShortestCodeAndNamedColoursTheirName)
{
    struct Case {
        Color color;
        std::string encoded;
    };
    // A name wins even where it is longer: 0x00FF00 would take 5 bytes as a number and takes 8 as
    // clLime. Other values use the smallest signed size, lowest byte first. 0x7F fits one byte
    // (code 02), 0xFE is above 127 and -129 below -128, so both need two (code 03), and 0x012345
    // is above 32767 and needs four (code 04).
    const Case cases[] = {
        {clRed, "\x07" + shortString("clRed")},
        {0x0000FE, std::string("\x03\xFE\x00", 3)},
        {0x00FF00, "\x07" + shortString("clLime")},
        {0x012345, std::string("\x04\x45\x23\x01\x00", 5)},
        {clBtnFace, "\x07" + shortString("clBtnFace")},
        {clNone, "\x07" + shortString("clNone")},
        {0x7F, std::string("\x02\x7F", 2)},
        {-129, std::string("\x03\x7F\xFF", 3)},
    };
    for (const Case& c : cases) {
        TLineItem line;
        line.PenColor = c.color;
        // PenStyle right behind the value fixes its length, so a longer code with the same first
        // bytes would not match.
        EXPECT_TRUE(streamOf(line).contains(bytesOf(shortString("PenColor") + c.encoded + shortString("PenStyle"))))
            << std::hex << c.color;
        EXPECT_EQ(readAs<TLineItem>(streamOf(line)).PenColor, c.color);
    }
}

TEST(ObjectStream, StringsUseTheShortCodeUpTo255Bytes)
{
    TTextItem text;
    text.Text = std::string(255, 'a');
    EXPECT_TRUE(streamOf(text).contains(bytesOf(shortString("Text") + "\x06\xFF" + text.Text)));

    TTextListItem list;
    EXPECT_FALSE(streamOf(list).contains("Lines.Strings"));
    EXPECT_TRUE(readAs<TTextListItem>(streamOf(list)).Lines.empty());
    // 300 is 0x012C, too long for a one-byte length, so it takes code 0C and four length bytes,
    // lowest first: 2C 01 00 00. The list itself stands between code 01 and a zero byte.
    list.Lines = {"ab", std::string(300, 'b')};
    std::string lines = shortString("Lines.Strings") + "\x01\x06" + shortString("ab") + "\x0C" +
                        std::string("\x2C\x01\x00\x00", 4) + std::string(300, 'b') + '\0';
    EXPECT_TRUE(streamOf(list).contains(bytesOf(lines)));
    EXPECT_EQ(readAs<TTextListItem>(streamOf(list)).Lines, list.Lines);
}

TEST(ObjectStream, SetsAndFontsAreWrittenByName)
{
    TTextListItem list;
    list.Font.Style = {fsBold, fsStrikeOut};
    list.Font.Charset = CharSet{3};  // a character set without a name
    const QByteArray s = streamOf(list);
    EXPECT_TRUE(s.contains(bytesOf(shortString("Font.Charset") + "\x02\x03" + shortString("Font.Color") + "\x07" +
                                   shortString("clWindowText"))));
    // Code 0B is followed by the names of the members present and ended by an empty name. That
    // zero byte is added as a char, because a string literal of it would append nothing.
    EXPECT_TRUE(s.contains(bytesOf(shortString("Font.Style") + "\x0B" + shortString("fsBold") +
                                   shortString("fsStrikeOut") + '\0')));
    EXPECT_FALSE(s.contains("Font.Pitch"));
    list.Font.Charset = CharSet::ShiftJis;
    EXPECT_TRUE(streamOf(list).contains(bytesOf(shortString("Font.Charset") + "\x07" + shortString("SHIFTJIS_CHARSET"))));

    TTextItem text;  // an empty set is still written
    EXPECT_TRUE(streamOf(text).contains(bytesOf(shortString("TextStyle") + "\x0B" + '\0')));
}

TEST(ObjectStream, EveryItemClassRoundTrips)
{
    std::vector<std::unique_ptr<TLabelItem>> items;
    items.push_back(test::sampleImage());
    items.push_back(test::sampleLine());
    items.push_back(test::sampleShape());
    items.push_back(test::sampleText());
    items.push_back(test::sampleTextList());
    for (const auto& item : items) {
        const QByteArray written = streamOf(*item);
        auto copy = CreateItem(item->Kind());
        ByteReader in(written);
        ReadObjectStream(in, *copy);
        EXPECT_TRUE(in.atEnd()) << item->ClassName();
        // This compares only what the stream carries. SameItem below looks at the items
        // themselves, so the parts that the stream leaves out are filled in before it.
        EXPECT_EQ(streamOf(*copy), written) << item->ClassName();
        if (item->Kind() == ikLine) {  // the end points are not in the stream
            auto& line = static_cast<TLineItem&>(*copy);
            EXPECT_EQ(line.StartPoint, QPoint());
            line.StartPoint = static_cast<TLineItem&>(*item).StartPoint;
            line.EndPoint = static_cast<TLineItem&>(*item).EndPoint;
        }
        if (item->Kind() == ikShape) {  // the transparent mark is the preparation's
            auto& shape = static_cast<TShapeItem&>(*copy);
            // Checked ahead of the preparation, so the width is known to come from the stream.
            EXPECT_EQ(shape.Image.width(), 30);
            PrepareShapeImage(shape);
        }
        EXPECT_TRUE(SameItem(*item, *copy)) << item->ClassName();
    }
}

TEST(ObjectStream, ReaderAcceptsPrefixOtherClassNamesAndAnyLetterCase)
{
    const std::string body = shortString("penwidth") + "\x02\x05" + shortString("PENCOLOR") + "\x07" +
                             shortString("CLRED") + shortString("penStyle") + "\x07" + shortString("PSDASH") +
                             std::string(2, '\0');
    // F2 has bit 1 set, so a value follows it, here 02 09, which is read past. The class name
    // TShapeItem and the object name x are accepted for a line too: the reader goes by the item it
    // was given.
    const std::string prefixed = std::string("TPF0\xF2\x02\x09", 7) + shortString("TShapeItem") + shortString("x") + body;
    std::size_t end = 0;
    auto line = readAs<TLineItem>(bytesOf(prefixed + "trailing"), &end);
    // Reading stops behind the two closing zeros, so other data may follow a stream.
    EXPECT_EQ(end, prefixed.size());
    EXPECT_EQ(line.PenWidth, 5);
    EXPECT_EQ(line.PenColor, clRed);
    EXPECT_EQ(line.PenStyle, psDash);
    // A prefix byte without bit 1 carries no value.
    EXPECT_EQ(readAs<TLineItem>(bytesOf(std::string("TPF0\xF0", 5) + shortString("T") + shortString("") + body)).PenWidth, 5);
}

TEST(ObjectStream, BadStreamsFailWithAClearMessage)
{
    const std::string h = header("TLineItem");
    struct Case {
        std::string bytes;
        const char* message;
    };
    // A style must come as a known name, so the number 02 01 is refused for PenStyle, while a
    // colour may be a number. The bytes 90 46 are one CP932 character, and the NUL after them
    // appears in the message as an escape. Code 04 promises four bytes where one is left, and the
    // header cut at 10 bytes ends after 5 of the 9 letters of the class name.
    const Case cases[] = {
        {"TPF1" + h.substr(4) + std::string(2, '\0'), "ストリームの形式"},
        {h + shortString("Colour") + "\x02\x01" + std::string(2, '\0'), "プロパティ Colour は存在しません"},
        {h + shortString(std::string("\x90\x46\0", 3)) + "\x02\x01" + std::string(2, '\0'), "プロパティ 色\\x00 は存在しません"},
        {h + shortString("PenWidth") + "\x06" + shortString("1") + std::string(2, '\0'), "PenWidth の値"},
        {h + shortString("PenStyle") + "\x07" + shortString("psWavy") + std::string(2, '\0'), "PenStyle の値"},
        {h + shortString("PenColor") + "\x07" + shortString("clOrange") + std::string(2, '\0'), "PenColor の値"},
        {h + shortString("PenStyle") + "\x02\x01" + std::string(2, '\0'), "PenStyle の値"},
        {h + shortString("PenWidth") + "\x04\x01", "途中で終わっています"},
        {h + '\0' + '\x05', "ストリームの形式"},  // a child object
        {h.substr(0, 10), "途中で終わっています"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(readError<TLineItem>(c.bytes).contains(QString::fromUtf8(c.message)))
            << c.message << " / " << readError<TLineItem>(c.bytes).toStdString();

    const std::string t = header("TTextItem");
    EXPECT_TRUE(readError<TTextItem>(t + shortString("TextStyle") + "\x0B" + shortString("tsShadow") + '\0' +
                                     std::string(2, '\0'))
                    .contains(QStringLiteral("TextStyle の値")));
    // The length claims 2147483647 bytes where two are present. This, and the 0x80000000 below,
    // which is negative as a signed 32-bit number, must end in the same message as a stream cut
    // short.
    EXPECT_TRUE(readError<TTextItem>(t + shortString("Text") + "\x0C" + std::string("\xFF\xFF\xFF\x7F", 4) + "ab")
                    .contains(QStringLiteral("途中で終わっています")));
    const std::string i = header("TImageItem");
    EXPECT_TRUE(readError<TImageItem>(i + shortString("Picture.Data") + "\x0A" + std::string("\x00\x00\x00\x80", 4))
                    .contains(QStringLiteral("途中で終わっています")));
}

TEST(ObjectStream, UnknownPictureClassLeavesThePictureEmpty)
{
    const std::string data = shortString("TPngImage") + "1234";
    // The block length is 14: a length byte, nine letters and four bytes of data. Writing it as
    // one byte and three zeros works for data below 256 bytes. The reader has to step over the
    // whole block, or the Left behind it would not read as 9.
    const std::string s = header("TImageItem") + shortString("Picture.Data") + "\x0A" +
                          std::string(1, static_cast<char>(data.size())) + std::string(3, '\0') + data +
                          shortString("Left") + "\x02\x09" + std::string(2, '\0');
    auto image = readAs<TImageItem>(bytesOf(s));
    EXPECT_TRUE(image.Picture.isEmpty());
    EXPECT_EQ(image.Left, 9);
}

TEST(ObjectStream, ShapeBitmapMustBeAWindowsBitmap)
{
    // The outer length 8 covers the inner length of four bytes and the data XX12. A Windows bitmap
    // starts with BM, so the read fails, whereas the unknown picture class above is passed over.
    const std::string s = header("TShapeItem") + shortString("Image.Data") + "\x0A" + std::string("\x08\0\0\0", 4) +
                          std::string("\x04\0\0\0", 4) + "XX12" + std::string(2, '\0');
    EXPECT_FALSE(readError<TShapeItem>(s).isEmpty());
}
